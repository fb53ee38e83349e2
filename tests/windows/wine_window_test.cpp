// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Win32 window under wine on a private X server: the picture equals the run's
// snapshot, pixel for block, windowed at a whole scale and in full screen
// (Alt+Enter); real keys through xdotool drive the run, PrintScreen saves the
// screen, Shift+PrintScreen records it, Alt+S is remembered under %APPDATA%, Ctrl-C
// ends the run with 130, a comma typed in a number brings the title's hint.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/machine.h"
#include "tests/support/program_run.h"
#include "tests/support/programs_file.h"
#include "tests/support/headless_run.h"
#include "tests/support/x_session.h"
#include "tests/support/x_window_test.h"

namespace aula_test {
namespace {

namespace fs = std::filesystem;

using aula::ReadWholeFile;

// Where the picture should stand in a capture, and how large each of its pixels.
struct Expected {
  int x, y, scale;
};

// "" when every pixel of the capture is the snapshot's at the expected place
// (black around it); otherwise the first pixel that differs and how many do.
std::string Mismatch(const Capture& capture, const std::vector<unsigned char>& snapshot,
                     const Expected& at) {
  int wrong = 0;
  std::ostringstream first;
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) {
      const int sx = (x - at.x) / at.scale, sy = (y - at.y) / at.scale;
      const bool inside = x >= at.x && y >= at.y && sx < aula::kScreenWidth &&
                          sy < aula::kScreenHeight;
      const uint32_t want =
          inside ? aula::kPalette[snapshot[static_cast<size_t>(sy) * aula::kScreenWidth + sx]] : 0;
      if (capture.At(x, y) == want) continue;
      if (wrong++ == 0) {
        first << "at " << x << "," << y << ": " << std::hex << capture.At(x, y) << " for " << want;
      }
    }
  }
  return wrong == 0 ? "" : first.str() + " (" + std::to_string(wrong) + " pixels differ)";
}

// Wine draws every window of a wineserver's session through the display its desktop
// was made on, once: a window test has a prefix of its own, so that its wineserver
// and desktop are on its own X server. It is the run's shared prefix linked file by
// file (made in seconds, not in wineboot's), its registry copied, as wine writes it.
class WineWindow : public XWindowTest {
 protected:
  void SetUp() override {
    XWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string pattern = testing::TempDir() + "aula-wine-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    prefix_ = folder_ / "prefix";
    fs::copy(AULA_WINE_PREFIX, prefix_,
             fs::copy_options::recursive | fs::copy_options::create_hard_links |
                 fs::copy_options::copy_symlinks);
    for (const auto& entry : fs::directory_iterator(AULA_WINE_PREFIX)) {
      if (entry.path().extension() != ".reg") continue;
      fs::copy_file(entry.path(), prefix_ / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }

  void TearDown() override {
    if (folder_.empty()) return;
    const std::string stop =
        "WINEPREFIX='" + prefix_.string() + "' '" + AULA_WINESERVER + "' -k 2>/dev/null";
    if (std::system(stop.c_str()) != 0) {
      // no server was left to stop
    }
    fs::remove_all(folder_);
  }

  // No input: the student types the lines in the window.
  WindowRunOptions Options(const std::string& program, const std::optional<std::string>& input,
                           const std::string& keys) {
    WindowRunOptions options;
    options.input = input;
    options.keys = keys;
    options.env = {{"WINEPREFIX", prefix_.string()},
                   {"WINEDEBUG", "-all"},
                   {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
    options.command = {AULA_WINE, std::string(AULA_WINDOWS_BIN_DIR) + "/" + program + ".exe"};
    return options;
  }

  // Captures the window (or "root") until it shows the snapshot at the place, as it
  // may still be drawing; the last mismatch otherwise.
  std::string WaitForPicture(const std::string& window, const std::vector<unsigned char>& snapshot,
                             const Expected& at) {
    std::string mismatch = "no capture";
    for (int attempt = 0; attempt < 100 && !mismatch.empty(); ++attempt) {
      Capture capture;
      if (!CaptureWindow(server_.display(), window, &capture)) continue;
      mismatch = Mismatch(capture, snapshot, at);
      if (!mismatch.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return mismatch;
  }

  fs::path folder_;
  fs::path prefix_;
};

// sinusoid's still figure, where the script's keys end: the window shows it at
// twice its size on the 1280 x 1024 desktop, and at twice its size centred in
// full screen; x starts the animation and F1 (two codes) ends the run. The
// title is the program's Italian one.
TEST_F(WineWindow, ShowsTheSnapshotWindowedAndInFullScreen) {
  WindowRun run("sinusoid", server_, Options("sinusoid", "30\n", "x x"));
  const std::string window = run.WaitForWindow(30000);
  ASSERT_FALSE(window.empty()) << run.Stderr();
  std::string title;
  for (const aula_test::ListedProgram& program : aula_test::ListedPrograms()) {
    if (program.name == "sinusoid") title = program.Value("title");
  }
  EXPECT_EQ(WaitForTitle(window, title), title + "\n");  // as xdotool prints it
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("003.png"), 30000));
  int width = 0, height = 0;
  const auto snapshot = ReadIndexedPng(run.SnapshotPath("003.png"), &width, &height);
  EXPECT_EQ(WaitForPicture(window, snapshot, {0, 0, 2}), "");
  PressKeys(window, {"alt+Return"});
  EXPECT_EQ(WaitForPicture("root", snapshot, {0, 32, 2}), "");
  PressKeys(window, {"x", "F1"});
  EXPECT_EQ(run.WaitForExit(30000), 0) << run.Stderr();
}

// PrintScreen saves what the window shows, the snapshot's very bytes, and says so
// in the title; Alt+S switches to whole scales and is remembered; neither reaches
// the program, which ends at the window's closing with the same screen.
TEST_F(WineWindow, PrintScreenAndAltSAreTheWindows) {
  const fs::path remembered = prefix_ / "drive_c/users" / getpwuid(getuid())->pw_name /
                              "AppData/Roaming/aula/window-scale";
  WindowRun run("sinus", server_, Options("sinus", "90\n0\n", "x x"));
  const std::string window = run.WaitForWindow(30000);
  ASSERT_FALSE(window.empty()) << run.Stderr();
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("003.png"), 30000));
  PressKeys(window, {"Print"});
  EXPECT_NE(WaitForTitle(window, "aula-001.png"), "");
  ASSERT_TRUE(WaitForFile(run.folder() + "/aula-001.png"));
  EXPECT_TRUE(ReadWholeFile(run.folder() + "/aula-001.png") == ReadWholeFile(run.SnapshotPath("003.png")));
  PressKeys(window, {"alt+s"});
  EXPECT_NE(WaitForTitle(window, "solo multipli interi").find("solo multipli interi"),
            std::string::npos);
  ASSERT_TRUE(WaitForFile(remembered.string()));
  EXPECT_EQ(ReadWholeFile(remembered.string()), "pixel-perfect\n");
  ASSERT_TRUE(SendCloseMessage(server_.display(), window));
  EXPECT_EQ(run.WaitForExit(30000), 0) << run.Stderr();
  EXPECT_TRUE(ReadWholeFile(run.SnapshotPath("004.png")) == ReadWholeFile(run.SnapshotPath("003.png")));
}

// Shift+PrintScreen starts a recording and stops it into aula-001.gif, named in
// the title; Ctrl-C then ends the run at once with 130, as on Linux.
TEST_F(WineWindow, ShiftPrintScreenRecordsAndCtrlCEndsWith130) {
  WindowRun run("sinusoid", server_, Options("sinusoid", "45\n", "x x"));
  const std::string window = run.WaitForWindow(30000);
  ASSERT_FALSE(window.empty()) << run.Stderr();
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("003.png"), 30000));
  PressKeys(window, {"shift+Print"});
  EXPECT_NE(WaitForTitle(window, "record"), "");
  PressKeys(window, {"shift+Print"});
  EXPECT_NE(WaitForTitle(window, "aula-001.gif").find("aula-001.gif"), std::string::npos);
  ASSERT_TRUE(WaitForFile(run.folder() + "/aula-001.gif"));
  EXPECT_EQ(ReadWholeFile(run.folder() + "/aula-001.gif").substr(0, 6), "GIF89a");
  PressKeys(window, {"ctrl+c"});
  EXPECT_EQ(run.WaitForExit(30000), 130) << run.Stderr();
}

// A comma typed in emptycap's first number goes to the program as typed, which reads
// it as it always did: the screen at the next key wait is the headless run's to the
// byte; the title says the programs read the point.
TEST_F(WineWindow, ACommaInANumberIsTheProgramsAndTheTitleHintsAtThePoint) {
  WindowRun run("emptycap", server_, Options("emptycap", std::nullopt, ""));
  const std::string window = run.WaitForWindow(30000);
  ASSERT_FALSE(window.empty()) << run.Stderr();
  PressKeys(window, {"4", "comma"});
  EXPECT_NE(WaitForTitle(window, "punto decimale").find("i programmi leggono il punto decimale"),
            std::string::npos);
  PressKeys(window, {"5", "Return"});
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("001.txt"), 30000)) << run.Stderr();
  const std::string headless = run.folder() + "/headless";
  RunProgram("emptycap", {.input = "4,5\n", .keys = "x", .snapshot_dir = headless});
  EXPECT_EQ(ReadWholeFile(run.SnapshotPath("001.txt")), ReadWholeFile(headless + "/001.txt"));
}

}  // namespace
}  // namespace aula_test
