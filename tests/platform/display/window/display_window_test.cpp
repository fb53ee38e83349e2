// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window display, end to end: the built programs run in windows on a private
// X server (Xvfb), typed into with xdotool, captured with ImageMagick's import.
#include <gtest/gtest.h>

#include <signal.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/cp437.h"
#include "platform/machine/font.h"
#include "platform/machine/machine.h"
#include "tests/support/data_file.h"
#include "tests/support/gif_file.h"
#include "tests/support/headless_run.h"
#include "tests/support/program_run.h"
#include "tests/support/programs_file.h"
#include "tests/support/x_session.h"
#include "tests/support/x_window_test.h"

namespace aula_test {
namespace {

namespace fs = std::filesystem;

// The inputs that bring each program to its graphics screens.
constexpr const char* kRcLines = "10\n1\n1\n5\n3\n";
constexpr const char* kPhaseLines = "90\n0\n";

using aula::ReadWholeFile;

#ifdef AULA_HAVE_SDL2

class WindowDisplay : public XWindowTest {
 protected:
  std::string WindowOf(WindowRun& run) {
    const std::string window = run.WaitForWindow();
    EXPECT_NE(window, "") << "no window appeared; stderr: " << run.Stderr();
    return window;
  }
};

// Where the picture should stand in the window, worked out by hand for each case.
struct Expected {
  int x, y, scale;
};

// What the screen of a snapshot looks like, 0xRRGGBB per pixel.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  bool text = false;  // the text screen, whose cursor may be lit or not
};

// A graphics snapshot: each pixel its palette colour.
Picture GraphicsPicture(const std::string& path) {
  Picture picture;
  const std::vector<unsigned char> pixels = ReadIndexedPng(path, &picture.width, &picture.height);
  for (unsigned char index : pixels) picture.rgb.push_back(aula::kPalette[index]);
  return picture;
}

// The code page 437 bytes of a line of UTF-8, as the text screen held them.
std::vector<unsigned char> Cp437Bytes(const std::string& utf8) {
  std::vector<unsigned char> bytes;
  for (size_t at = 0; at < utf8.size();) {
    int byte = 0;
    for (int code = 1; code < 256 && byte == 0; ++code) {
      std::string as_utf8;
      aula::AppendUtf8(as_utf8, aula::Cp437ToUnicode(static_cast<unsigned char>(code)));
      if (utf8.compare(at, as_utf8.size(), as_utf8) == 0) byte = code, at += as_utf8.size();
    }
    if (byte == 0) ++at, byte = '?';
    bytes.push_back(static_cast<unsigned char>(byte));
  }
  return bytes;
}

// A text snapshot as the PC showed it: each character's 8 x 16 glyph, light grey on black.
Picture TextPicture(const std::string& path) {
  Picture picture{640, 400, std::vector<uint32_t>(640 * 400, 0x000000), true};
  std::istringstream lines(ReadWholeFile(path));
  std::string line;
  for (int row = 0; row < 25 && std::getline(lines, line); ++row) {
    const std::vector<unsigned char> bytes = Cp437Bytes(line);
    for (size_t column = 0; column < bytes.size() && column < 80; ++column) {
      const aula::Glyph8x16& glyph = aula::GlyphOf8x16(bytes[column]);
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
          if (glyph[y] >> (7 - x) & 1)
            picture.rgb[(row * 16 + y) * 640 + column * 8 + x] = 0xAAAAAA;
        }
      }
    }
  }
  return picture;
}

// The window as it should look: the picture scaled up at (x, y), black around it.
uint32_t ExpectedPixel(const Picture& picture, const Expected& at, int x, int y) {
  const int sx = (x - at.x) / at.scale, sy = (y - at.y) / at.scale;
  if (x < at.x || y < at.y || sx >= picture.width || sy >= picture.height) return 0x000000;
  return picture.rgb[sy * picture.width + sx];
}

// How far a capture is from the expected window: the number of wrong pixels and the
// first. On the text screen the lit cursor may differ: grey in rows 13-14 of one cell.
std::string Mismatch(const Capture& capture, const Picture& picture, const Expected& at) {
  int wrong = 0;
  std::optional<std::pair<int, int>> cursor_cell;
  std::ostringstream first;
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) {
      const uint32_t want = ExpectedPixel(picture, at, x, y);
      if (capture.At(x, y) == want) continue;
      const int sx = (x - at.x) / at.scale, sy = (y - at.y) / at.scale;
      const std::pair cell = {sx / 8, sy / 16};
      if (picture.text && capture.At(x, y) == 0xAAAAAA && sy % 16 >= 13 && sy % 16 <= 14 &&
          cell == cursor_cell.value_or(cell)) {
        cursor_cell = cell;
        continue;
      }
      if (wrong++ == 0) {
        first << " first at " << x << "," << y << ": 0x" << std::hex << capture.At(x, y)
              << " for 0x" << want << std::dec;
      }
    }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ;" + first.str();
}

struct PictureCase {
  const char* name;
  const char* program;
  const char* input;
  const char* keys;
  const char* snapshot;             // the one taken at the key wait where the run stops
  int window_width, window_height;  // 0: as the window opens
  Expected expected;
  const char* scale_choice = nullptr;   // the remembered scale mode; none: the window's default
  const char* render_driver = nullptr;  // SDL_RENDER_DRIVER; none: the window's own choice
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

// The environment that forces SDL's renderer, when one is named.
std::vector<std::pair<std::string, std::string>> RenderDriverEnv(const char* render_driver) {
  if (render_driver == nullptr) return {};
  return {{"SDL_RENDER_DRIVER", render_driver}};
}

class WindowPicture : public WindowDisplay, public testing::WithParamInterface<PictureCase> {};

TEST_P(WindowPicture, EqualsTheSnapshotScaledByTheWindowsFactor) {
  const PictureCase& c = GetParam();
  WindowRun run(
      c.program, server_,
      {.input = c.input,
       .keys = c.keys,
       .env = RenderDriverEnv(c.render_driver),
       .scale_choice = c.scale_choice ? std::optional<std::string>(c.scale_choice) : std::nullopt});
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  if (c.window_width > 0) {
    ASSERT_EQ(Xdotool({"windowsize", window, std::to_string(c.window_width),
                       std::to_string(c.window_height)})
                  .status,
              0);
  }
  ASSERT_TRUE(WaitForFile(run.SnapshotPath(c.snapshot))) << "stderr: " << run.Stderr();
  const std::string path = run.SnapshotPath(c.snapshot);
  const Picture picture =
      fs::path(path).extension() == ".png" ? GraphicsPicture(path) : TextPicture(path);

  // The run now waits for a real key, so the window holds still; it may still be presenting.
  Capture capture;
  std::string mismatch = "no capture";
  for (int attempt = 0; attempt < 50 && !mismatch.empty(); ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!CaptureWindow(server_.display(), window, &capture)) continue;
    mismatch = Mismatch(capture, picture, c.expected);
  }
  EXPECT_EQ(mismatch, "") << "window " << capture.width << "x" << capture.height;

  ASSERT_TRUE(SendCloseMessage(server_.display(), window));
  EXPECT_EQ(run.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WindowPicture,
    testing::Values(
        // The window opens at twice the graphics screen on a 1280 x 1024 desktop.
        PictureCase{"EmptycapDialogue", "emptycap", kRcLines, "", "001.txt", 0, 0, {0, 80, 2}},
        PictureCase{"EmptycapDialogueResized",
                    "emptycap",
                    kRcLines,
                    "",
                    "001.txt",
                    1000,
                    700,
                    {180, 150, 1},
                    "pixel-perfect"},
        PictureCase{"EmptycapFinalKey", "emptycap", kRcLines, "x x x", "004.png", 0, 0, {0, 0, 2}},
        PictureCase{"EmptycapResized",
                    "emptycap",
                    kRcLines,
                    "x x x",
                    "004.png",
                    1000,
                    700,
                    {180, 110, 1},
                    "pixel-perfect"},
        PictureCase{"EmptycapTall",
                    "emptycap",
                    kRcLines,
                    "x x x",
                    "004.png",
                    700,
                    1000,
                    {30, 260, 1},
                    "pixel-perfect"},
        // At twice the screen a whole scale fills the window, whichever mode is chosen.
        PictureCase{"EmptycapFinalKeyFill",
                    "emptycap",
                    kRcLines,
                    "x x x",
                    "004.png",
                    0,
                    0,
                    {0, 0, 2},
                    "fill"},
        PictureCase{"SinusStaticFigure", "sinus", kPhaseLines, "x x", "003.png", 0, 0, {0, 0, 2}},
        // The second cycle's prompts drawn over the last picture.
        PictureCase{"SinusPromptsOverThePicture",
                    "sinus",
                    kPhaseLines,
                    "x x x x",
                    "006.png",
                    0,
                    0,
                    {0, 0, 2}},
        // Each renderer forced: the curve drawn step by step, text over graphics and the
        // text screen come out the same through SDL's software renderer and through GL.
        PictureCase{"EmptycapFinalKeySoftware",
                    "emptycap",
                    kRcLines,
                    "x x x",
                    "004.png",
                    0,
                    0,
                    {0, 0, 2},
                    nullptr,
                    "software"},
        PictureCase{"EmptycapFinalKeyGl",
                    "emptycap",
                    kRcLines,
                    "x x x",
                    "004.png",
                    0,
                    0,
                    {0, 0, 2},
                    nullptr,
                    "opengl"},
        PictureCase{"SinusPromptsOverThePictureGl",
                    "sinus",
                    kPhaseLines,
                    "x x x x",
                    "006.png",
                    0,
                    0,
                    {0, 0, 2},
                    nullptr,
                    "opengl"},
        PictureCase{"EmptycapDialogueGl",
                    "emptycap",
                    kRcLines,
                    "",
                    "001.txt",
                    0,
                    0,
                    {0, 80, 2},
                    nullptr,
                    "opengl"}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// Where a picture pixel's centre lands in a window that shows the picture in rect.
int CentreOf(int picture_pixel, int picture_size, int rect_start, int rect_size) {
  return rect_start + (2 * picture_pixel + 1) * rect_size / (2 * picture_size);
}

struct Rect {
  int x, y, width, height;
};

// How far a capture is from a picture shown in rect at any scale: the device pixel
// at the centre of every picture pixel must have its colour, and outside rect
// everything is black. The lit text cursor may show in rows 13-14 of one cell.
std::string CentreMismatch(const Capture& capture, const Picture& picture, const Rect& rect) {
  int wrong = 0;
  std::ostringstream first;
  auto miss = [&](int x, int y, uint32_t want) {
    if (wrong++ == 0) {
      first << " first at " << x << "," << y << ": 0x" << std::hex << capture.At(x, y) << " for 0x"
            << want << std::dec;
    }
  };
  std::optional<std::pair<int, int>> cursor_cell;
  for (int sy = 0; sy < picture.height; ++sy) {
    const int y = CentreOf(sy, picture.height, rect.y, rect.height);
    for (int sx = 0; sx < picture.width; ++sx) {
      const int x = CentreOf(sx, picture.width, rect.x, rect.width);
      const uint32_t want = picture.rgb[sy * picture.width + sx];
      if (capture.At(x, y) == want) continue;
      const std::pair cell = {sx / 8, sy / 16};
      if (picture.text && capture.At(x, y) == 0xAAAAAA && sy % 16 >= 13 && sy % 16 <= 14 &&
          cell == cursor_cell.value_or(cell)) {
        cursor_cell = cell;
        continue;
      }
      miss(x, y, want);
    }
  }
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) {
      const bool inside =
          x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
      if (!inside && capture.At(x, y) != 0x000000) miss(x, y, 0x000000);
    }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ;" + first.str();
}

// Captures the window until it shows what check accepts (it may still be presenting).
std::string SettledMismatch(const std::string& display, const std::string& window,
                            const std::function<std::string(const Capture&)>& check,
                            Capture* capture) {
  std::string mismatch = "no capture";
  for (int attempt = 0; attempt < 50 && !mismatch.empty(); ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!CaptureWindow(display, window, capture)) continue;
    mismatch = check(*capture);
  }
  return mismatch;
}

int SnapshotCount(const WindowRun& run) {
  const fs::path folder = fs::path(run.SnapshotPath("x")).parent_path();
  return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

struct FillCase {
  const char* name;
  const char* keys;
  const char* snapshot;
  Rect filled;  // worked out by hand for a 1024 x 768 window
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class WindowFill : public WindowDisplay, public testing::WithParamInterface<FillCase> {};

// The projector's 1024 x 768: the picture fills the window sharply, Alt+S gives the
// whole scale 1 and back, and the choice is remembered; the program never sees the key.
TEST_P(WindowFill, FillsAProjectorsWindowAndAltSSwitchesToPixelPerfect) {
  const FillCase& c = GetParam();
  WindowRun run("emptycap", server_, {.input = kRcLines, .keys = c.keys});
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  ASSERT_EQ(Xdotool({"windowsize", "--sync", window, "1024", "768"}).status, 0);
  ASSERT_TRUE(WaitForFile(run.SnapshotPath(c.snapshot))) << "stderr: " << run.Stderr();
  const std::string path = run.SnapshotPath(c.snapshot);
  const Picture picture =
      fs::path(path).extension() == ".png" ? GraphicsPicture(path) : TextPicture(path);
  EXPECT_GE(std::max(100 * c.filled.height / 768, 100 * c.filled.width / 1024), 95);

  Capture capture;
  auto filled = [&](const Capture& shown) { return CentreMismatch(shown, picture, c.filled); };
  EXPECT_EQ(SettledMismatch(server_.display(), window, filled, &capture), "")
      << "window " << capture.width << "x" << capture.height;
  EXPECT_EQ(capture.width, 1024);
  EXPECT_EQ(capture.height, 768);

  const int snapshots_before = SnapshotCount(run);
  PressKeys(window, {"alt+s"});
  const Expected whole = {(1024 - picture.width) / 2, (768 - picture.height) / 2, 1};
  auto pixel_perfect = [&](const Capture& shown) { return Mismatch(shown, picture, whole); };
  EXPECT_EQ(SettledMismatch(server_.display(), window, pixel_perfect, &capture), "");
  EXPECT_NE(WaitForTitle(window, "solo multipli interi").find("Alt+S per riempire la finestra"),
            std::string::npos);
  EXPECT_EQ(ReadWholeFile(run.ScaleChoicePath()), "pixel-perfect\n");

  PressKeys(window, {"alt+s"});
  EXPECT_EQ(SettledMismatch(server_.display(), window, filled, &capture), "");
  EXPECT_EQ(ReadWholeFile(run.ScaleChoicePath()), "fill\n");
  // Neither press answered the key wait: the run is still where it was.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(SnapshotCount(run), snapshots_before);
  ASSERT_TRUE(SendCloseMessage(server_.display(), window));
  EXPECT_EQ(run.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowFill,
    testing::Values(FillCase{"Graphics", "x x x", "004.png", {0, 0, 1024, 768}},
                    FillCase{"Text", "", "001.txt", {0, 64, 1024, 640}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// Whether a process has a GL implementation mapped: the GL dispatch library, a
// Mesa driver or the LLVM that drives llvmpipe.
bool MapsGl(pid_t pid) {
  const std::string maps = ReadWholeFile("/proc/" + std::to_string(pid) + "/maps");
  for (const char* library : {"/libGLX", "/libGL.so", "/libEGL", "_dri.so", "/libLLVM"}) {
    if (maps.find(library) != std::string::npos) return true;
  }
  return false;
}

struct RendererCase {
  const char* name;
  const char* render_driver;  // SDL_RENDER_DRIVER; none: the window's own choice
  bool loads_gl;
};

void PrintTo(const RendererCase& c, std::ostream* out) { *out << c.name; }

class WindowRenderer : public WindowDisplay, public testing::WithParamInterface<RendererCase> {};

// Xvfb offers no direct rendering, so GL could only run on the CPU there: the
// window draws with SDL's software renderer and never loads GL, unless told to.
TEST_P(WindowRenderer, LoadsGlOnlyWhereItCouldReachAGraphicsCardOrIsTold) {
  const RendererCase& c = GetParam();
  WindowRun run("sinusoid", server_,
                {.input = "0\n", .keys = "x x x", .env = RenderDriverEnv(c.render_driver)});
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  // The static figure has been shown, and the animation has run a few frames since.
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("003.png"))) << "stderr: " << run.Stderr();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(MapsGl(run.pid()), c.loads_gl);
  // SDL2 comes with the window display's module, which only a window run loads.
  EXPECT_NE(ReadWholeFile("/proc/" + std::to_string(run.pid()) + "/maps").find("/libSDL2"),
            std::string::npos);
  ASSERT_TRUE(SendCloseMessage(server_.display(), window));
  EXPECT_EQ(run.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Drivers, WindowRenderer,
                         testing::Values(RendererCase{"OwnChoice", nullptr, false},
                                         RendererCase{"Software", "software", false},
                                         RendererCase{"OpenGl", "opengl", true}),
                         [](const testing::TestParamInfo<RendererCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(WindowDisplay, StartsInTheRememberedScaleMode) {
  WindowRun run("emptycap", server_,
                {.input = kRcLines, .keys = "x x x", .scale_choice = "pixel-perfect"});
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  ASSERT_EQ(Xdotool({"windowsize", "--sync", window, "1024", "768"}).status, 0);
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("004.png")));
  const Picture picture = GraphicsPicture(run.SnapshotPath("004.png"));
  Capture capture;
  auto pixel_perfect = [&](const Capture& shown) {
    return Mismatch(shown, picture, {192, 144, 1});
  };
  EXPECT_EQ(SettledMismatch(server_.display(), window, pixel_perfect, &capture), "");
  ASSERT_TRUE(SendCloseMessage(server_.display(), window));
  EXPECT_EQ(run.WaitForExit(), 0);
}

// Waits for a snapshot, then sends the keys that answer the wait it marks.
struct KeyStep {
  const char* snapshot;
  std::vector<std::string> keys;
};

TEST_F(WindowDisplay, RealKeysDriveAWholeRunLikeItsScript) {
  WindowRun run("emptycap", server_, {});  // no standard input: the numbers are typed
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  // A mistyped 12 corrected to 10, the other numbers, then the key waits and "b".
  PressKeys(window,
            {"1", "2", "BackSpace", "0", "Return", "1", "Return", "1", "Return", "5", "Return"});
  const KeyStep steps[] = {{"001.txt", {"x", "3", "Return"}},
                           {"002.png", {"x"}},
                           {"003.png", {"x"}},
                           {"004.png", {"b"}}};
  for (const KeyStep& step : steps) {
    ASSERT_TRUE(WaitForFile(run.SnapshotPath(step.snapshot)))
        << step.snapshot << "; stderr: " << run.Stderr();
    PressKeys(window, step.keys);
  }
  EXPECT_EQ(run.WaitForExit(), 0) << run.Stderr();

  // The same screens as a scripted run of the same numbers and keys.
  const ProgramRun scripted = RunProgram("emptycap", {.input = kRcLines, .keys = "x x x b"});
  ASSERT_EQ(scripted.status, 0);
  ASSERT_GE(scripted.snapshots.size(), 4u);
  const std::string typed_text = ReadWholeFile(run.SnapshotPath("001.txt"));
  std::string scripted_text;
  for (const std::string& line : scripted.snapshots[0].lines) scripted_text += line + "\n";
  EXPECT_NE(typed_text.find("E = 10\n"), std::string::npos) << typed_text;
  EXPECT_EQ(typed_text.substr(0, typed_text.find_last_not_of('\n') + 1),
            scripted_text.substr(0, scripted_text.find_last_not_of('\n') + 1));
  int width = 0, height = 0;
  EXPECT_EQ(ReadIndexedPng(run.SnapshotPath("004.png"), &width, &height),
            scripted.snapshots[3].pixels);
}

// Where a run stands when it is ended, and how the student ends it.
struct EndingCase {
  const char* name;
  const char* keys;
  std::optional<std::string> input;
  const char* snapshot;  // reached just before the run is where it should be ended
  enum class Way { kCloseMessage, kCtrlC, kSigterm, kServerKilled } way;
  int status;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class WindowEnding : public WindowDisplay, public testing::WithParamInterface<EndingCase> {};

TEST_P(WindowEnding, EndsTheRunAtOnceWithItsStatusAndLeavesNothingBehind) {
  const EndingCase& c = GetParam();
  WindowRun run("sinusoid", server_, {.input = c.input, .keys = c.keys});
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  ASSERT_TRUE(WaitForFile(run.SnapshotPath(c.snapshot))) << "stderr: " << run.Stderr();
  switch (c.way) {
    case EndingCase::Way::kCloseMessage:
      ASSERT_TRUE(SendCloseMessage(server_.display(), window));
      break;
    case EndingCase::Way::kCtrlC:
      PressKeys(window, {"ctrl+c"});
      break;
    case EndingCase::Way::kSigterm:
      ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
      break;
    case EndingCase::Way::kServerKilled:
      server_.Kill();
      break;
  }
  EXPECT_EQ(run.WaitForExit(), c.status) << "stderr: " << run.Stderr();
  EXPECT_FALSE(run.AnyProcessLeft());
}

using Way = EndingCase::Way;
INSTANTIATE_TEST_SUITE_P(
    States, WindowEnding,
    testing::Values(
        EndingCase{"CloseAtAKeyWait", "", std::nullopt, "001.txt", Way::kCloseMessage, 0},
        EndingCase{"CloseWhileALineIsTyped", "x", std::nullopt, "001.txt", Way::kCloseMessage, 0},
        EndingCase{"CloseInTheAnimation", "x x x", "0\n", "003.png", Way::kCloseMessage, 0},
        EndingCase{"CtrlCAtAKeyWait", "", std::nullopt, "001.txt", Way::kCtrlC, 130},
        EndingCase{"CtrlCWhileALineIsTyped", "x", std::nullopt, "001.txt", Way::kCtrlC, 130},
        EndingCase{"CtrlCInTheAnimation", "x x x", "0\n", "003.png", Way::kCtrlC, 130},
        EndingCase{"SigtermAtAKeyWait", "", std::nullopt, "001.txt", Way::kSigterm, 143},
        EndingCase{"SigtermInTheAnimation", "x x x", "0\n", "003.png", Way::kSigterm, 143},
        EndingCase{"WindowSystemLostAtAKeyWait", "", std::nullopt, "001.txt", Way::kServerKilled,
                   129},
        EndingCase{"WindowSystemLostInTheAnimation", "x x x", "0\n", "003.png", Way::kServerKilled,
                   129}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// The prompt line of sinusoid's phase, as the student's typing left it.
std::string PhaseLine(const std::string& screen) {
  const std::string prompt = "Inserire il valore della costante di fase (in gradi):";
  const size_t at = screen.find(prompt);
  if (at == std::string::npos) return "";
  return screen.substr(at + prompt.size(), screen.find('\n', at) - at - prompt.size());
}

// The title bar says the program's Italian title, as the file programs has it, and
// goes back to it after a notice.
TEST_F(WindowDisplay, TheTitleIsTheProgramsItalianTitle) {
  std::string title;
  for (const ListedProgram& program : ListedPrograms()) {
    if (program.name == "sinusoid") title = program.Value("title");
  }
  ASSERT_NE(title, "");
  WindowRun run("sinusoid", server_, {.keys = "x"});
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("001.txt")));
  EXPECT_EQ(Xdotool({"getwindowname", window}).out, title + "\n");
  PressKeys(window, {"alt+s"});
  EXPECT_EQ(WaitForTitle(window, "scala").rfind(title + " - scala", 0), 0u);
}

// A comma typed in a number goes to the program as typed, which reads it as it always
// did: the screen is the headless run's to the byte; the title says the programs read
// the point.
TEST_F(WindowDisplay, ACommaInANumberIsTheProgramsAndTheTitleHintsAtThePoint) {
  WindowRun run("sinusoid", server_, {.keys = "x"});
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("001.txt")));
  PressKeys(window, {"4", "comma"});
  EXPECT_NE(WaitForTitle(window, "punto decimale").find("i programmi leggono il punto decimale"),
            std::string::npos);
  PressKeys(window, {"5", "Return"});
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("002.txt"))) << "stderr: " << run.Stderr();
  const std::string headless = run.folder() + "/headless";
  const ProgramRun scripted =
      RunProgram("sinusoid", {.input = "4,5\n", .keys = "x x", .snapshot_dir = headless});
  EXPECT_EQ(ReadWholeFile(run.SnapshotPath("002.txt")), ReadWholeFile(headless + "/002.txt"));
}

// Started from the menu (AULA_SAVE_IN=pictures), a picture and a recording go to
// aula/ in the desktop's pictures folder, named whole in the Italian title.
TEST_F(WindowDisplay, FromTheMenuPicturesAndRecordingsGoToThePicturesFolder) {
  WindowRun run("sinusoid", server_, {.keys = "x", .env = {{"AULA_SAVE_IN", "pictures"}}});
  const std::string pictures = run.folder() + "/Immagini";
  fs::create_directories(run.folder() + "/config");
  std::ofstream(run.folder() + "/config/user-dirs.dirs")
      << "XDG_PICTURES_DIR=\"" << pictures << "\"\n";
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("001.txt")));
  PressKeys(window, {"Print"});
  const std::string picture = pictures + "/aula/aula-001.png";
  EXPECT_NE(WaitForTitle(window, "immagine salvata").find("immagine salvata: " + picture),
            std::string::npos);
  EXPECT_TRUE(WaitForFile(picture));
  PressKeys(window, {"shift+Print"});
  WaitForTitle(window, "registrazione in corso");
  PressKeys(window, {"shift+Print"});
  const std::string recording = pictures + "/aula/aula-001.gif";
  EXPECT_NE(WaitForTitle(window, "registrazione salvata").find(recording), std::string::npos);
  EXPECT_TRUE(WaitForFile(recording));
  EXPECT_FALSE(fs::exists(run.folder() + "/aula-001.png"));
}

TEST_F(WindowDisplay, AltEnterAndPrintScreenAreNotDeliveredToTheProgram) {
  WindowRun run("sinusoid", server_, {.keys = "x"});
  std::ofstream(run.folder() + "/aula-001.png") << "a picture of an earlier run";
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("001.txt")));
  // Had either key reached the program, the line would not read 12: Alt+Enter
  // would have ended it at "1", PrintScreen would have put a character in it.
  PressKeys(window, {"1", "alt+Return", "Print"});
  const std::string title = WaitForTitle(window, "aula-002.png");
  PressKeys(window, {"alt+Return", "2", "Return"});
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("002.txt"))) << "stderr: " << run.Stderr();
  EXPECT_EQ(PhaseLine(ReadWholeFile(run.SnapshotPath("002.txt"))), "12");

  // PrintScreen wrote the text screen under a new name, leaving the old file alone.
  EXPECT_EQ(ReadWholeFile(run.folder() + "/aula-001.png"), "a picture of an earlier run");
  const std::string picture = run.folder() + "/aula-002.png";
  ASSERT_TRUE(fs::exists(picture));
  int width = 0, height = 0;
  const std::vector<unsigned char> pixels = ReadIndexedPng(picture, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 400);
  int ink = 0;
  for (unsigned char index : pixels) {
    ASSERT_TRUE(index == 0 || index == 7) << int(index);
    ink += index == 7;
  }
  EXPECT_GT(ink, 0);
  EXPECT_NE(title.find("immagine salvata: aula-002.png (nella cartella corrente)"), std::string::npos)
      << title;

  // One key still answers one key wait.
  PressKeys(window, {"x"});
  EXPECT_TRUE(WaitForFile(run.SnapshotPath("003.png")));
  EXPECT_FALSE(fs::exists(run.SnapshotPath("004.png")));
  ASSERT_TRUE(SendCloseMessage(server_.display(), window));
  EXPECT_EQ(run.WaitForExit(), 0);
}

// SIGTERM during a recorded animation ends the run with its status and a whole
// recording: the title, the prompts, the static figure and frames of the animation.
TEST_F(WindowDisplay, SigtermLeavesAWholeRecording) {
  WindowRun run("sinusoid", server_,
                {.input = "0\n", .keys = "x x x", .env = {{"AULA_RECORD", "run.gif"}}});
  ASSERT_NE(WindowOf(run), "");
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("003.png"))) << "stderr: " << run.Stderr();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
  EXPECT_EQ(run.WaitForExit(), 143) << "stderr: " << run.Stderr();
  const GifFile gif = ReadGif(run.folder() + "/run.gif");
  EXPECT_EQ(gif.error, "");
  ASSERT_GE(gif.frames.size(), 4u);
  int width = 0, height = 0;
  const std::vector<unsigned char> figure =
      ReadIndexedPng(run.SnapshotPath("003.png"), &width, &height);
  bool figure_shown = false;
  for (const GifFrame& frame : gif.frames) figure_shown |= frame.screen == figure;
  EXPECT_TRUE(figure_shown);
  EXPECT_NE(gif.frames.back().screen, figure);  // the animation went on meanwhile
}

// Shift+PrintScreen starts a recording and stops it into aula-001.gif, said in the
// title; the program sees neither press (the line typed around them reads 12).
TEST_F(WindowDisplay, ShiftPrintScreenRecordsWhatWasShownInBetween) {
  WindowRun run("sinusoid", server_, {.keys = "x"});
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("001.txt")));
  PressKeys(window, {"1", "shift+Print"});
  EXPECT_NE(WaitForTitle(window, "registrazione in corso").find("Maiusc+Stamp per fermarla"),
            std::string::npos);
  PressKeys(window, {"2", "shift+Print"});
  const std::string title = WaitForTitle(window, "aula-001.gif");
  EXPECT_NE(title.find("registrazione salvata: aula-001.gif (nella cartella corrente)"),
            std::string::npos)
      << title;
  PressKeys(window, {"Return"});
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("002.txt"))) << "stderr: " << run.Stderr();
  EXPECT_EQ(PhaseLine(ReadWholeFile(run.SnapshotPath("002.txt"))), "12");

  const GifFile gif = ReadGif(run.folder() + "/aula-001.gif");
  EXPECT_EQ(gif.error, "");
  ASSERT_GE(gif.frames.size(), 2u);  // the line with 1, then with 12
  const GifFrame& last = gif.frames.back();
  for (int x = 0; x < 640; ++x) ASSERT_EQ(last.At(x, 10), 0) << "the text screen's black band";
  EXPECT_NE(last.screen, gif.frames.front().screen);
  for (const auto& entry : fs::directory_iterator(run.folder())) {
    EXPECT_EQ(entry.path().filename().string().rfind(".aula-recording", 0), std::string::npos);
  }
  ASSERT_TRUE(SendCloseMessage(server_.display(), window));
  EXPECT_EQ(run.WaitForExit(), 0);
}

// Alt+D saves the run's values so far as aula-NNN.csv, said in the title; the
// program sees neither the key nor its letter (the line typed around it reads 12).
TEST_F(WindowDisplay, AltDSavesTheValuesSoFar) {
  WindowRun run("sinusoid", server_, {.keys = "x"});
  std::ofstream(run.folder() + "/aula-001.csv") << "a table of an earlier run";
  const std::string window = WindowOf(run);
  ASSERT_NE(window, "");
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("001.txt")));
  PressKeys(window, {"1", "alt+d"});
  const std::string title = WaitForTitle(window, "aula-002.csv");
  EXPECT_NE(title.find("valori salvati: aula-002.csv (nella cartella corrente)"), std::string::npos)
      << title;
  PressKeys(window, {"2", "Return"});
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("002.txt"))) << "stderr: " << run.Stderr();
  EXPECT_EQ(PhaseLine(ReadWholeFile(run.SnapshotPath("002.txt"))), "12");
  EXPECT_EQ(ReadWholeFile(run.folder() + "/aula-001.csv"), "a table of an earlier run");
  // Before the phase was read: the radius alone.
  DataFile early = ReadDataFile(ReadWholeFile(run.folder() + "/aula-002.csv"));
  EXPECT_TRUE(early.italian);
  EXPECT_EQ(early.program, "sinusoid");
  ASSERT_EQ(early.blocks.size(), 1u);
  EXPECT_EQ(early.blocks[0].Value("raggio [pixel]"), 150);
  EXPECT_TRUE(early.blocks[0].rows.empty());

  // In the animation: the phase typed and the frames so far, once the first
  // frame is drawn (a key pressed with the one that starts it may come first).
  PressKeys(window, {"x"});
  ASSERT_TRUE(WaitForFile(run.SnapshotPath("003.png")));
  PressKeys(window, {"x"});
  DataFile late;
  for (int number = 3; number <= 50 && (late.blocks.empty() || late.blocks[0].rows.empty());
       ++number) {
    PressKeys(window, {"alt+d"});
    char name[16];
    std::snprintf(name, sizeof name, "aula-%03d.csv", number);
    WaitForTitle(window, name);
    late = ReadDataFile(ReadWholeFile(run.folder() + "/" + name));
  }
  ASSERT_EQ(late.blocks.size(), 1u);
  EXPECT_EQ(late.blocks[0].Value("fase iniziale [\xC2\xB0]"), 12);
  EXPECT_GE(late.blocks[0].rows.size(), 1u);
  EXPECT_FALSE(fs::exists(run.SnapshotPath("004.png")));  // the animation went on
  ASSERT_TRUE(SendCloseMessage(server_.display(), window));
  EXPECT_EQ(run.WaitForExit(), 0);
}

#endif  // AULA_HAVE_SDL2

TEST(WindowFallback, WithoutAWindowSystemTheRunSaysSoOnceAndGoesOn) {
  // Nothing else may reach standard error, such as a window library's complaints.
  const ProgramRun run = RunProgram(
      "sinusoid", {.input = "0\n",
                   .keys = "x x x x",
                   .screen = "window",
                   .env = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", ""}}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("window"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("RAPPRESENTAZIONE VETTORIALE"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace aula_test
