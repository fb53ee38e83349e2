// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// AULA_RECORD end to end: the built programs run headless with a recording, and
// giflib's decoder reads it back; its frames are held against the run's snapshots.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/cp437.h"
#include "platform/machine/font.h"
#include "platform/machine/machine.h"
#include "tests/support/gif_file.h"
#include "tests/support/program_run.h"
#include "tests/support/special_files.h"

namespace aula_test {
namespace {

namespace fs = std::filesystem;

// A path for this test alone: tests run in parallel processes.
std::string TestPath(const std::string& what) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests' names hold slashes
  return testing::TempDir() + "aula_" + name + "_" + what;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A run recorded into a file of its own, removed with the object.
struct RecordedRun {
  std::string path;
  ProgramRun run;
  GifFile gif;
  RecordedRun(const std::string& program, RunOptions options) : path(TestPath("run.gif")) {
    fs::remove(path);
    options.env.push_back({"AULA_RECORD", path});
    run = RunProgram(program, options);
    gif = ReadGif(path);
  }
  ~RecordedRun() { fs::remove(path); }
};

// Code points of a UTF-8 line, enough for what the programs write.
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> points;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = utf8[i];
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      point = point << 6 | (utf8[i + k] & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

constexpr int kTextTop = (480 - 25 * 16) / 2;  // the text screen is centred in 640 x 480

// Whether a frame shows the text snapshot as the window draws it: each cell the
// character's 8 x 16 glyph in light grey on black, black above and below the text,
// and at most one cell (the cursor's) with its two underline rows lit as well.
bool ShowsText(const GifFrame& frame, const Snapshot& text) {
  for (int y = 0; y < 480; ++y) {
    if (y >= kTextTop && y < kTextTop + 400) continue;
    for (int x = 0; x < 640; ++x) {
      if (frame.At(x, y) != 0) return false;
    }
  }
  int cursors = 0;
  for (int row = 0; row < 25; ++row) {
    std::vector<char32_t> points = CodePoints(text.lines[row]);
    points.resize(80, U' ');
    for (int column = 0; column < 80; ++column) {
      const aula::Glyph8x16& glyph = aula::GlyphOf8x16(aula::UnicodeToCp437(points[column]));
      bool cursor = false;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
          const int want = (glyph[y] & (0x80 >> x)) ? 7 : 0;
          const int got = frame.At(column * 8 + x, kTextTop + row * 16 + y);
          if (got == want) continue;
          if (got != 7 || (y != 13 && y != 14)) return false;
          cursor = true;
        }
      }
      cursors += cursor;
    }
  }
  return cursors <= 1;
}

bool Shows(const GifFrame& frame, const Snapshot& snapshot) {
  return snapshot.graphics ? frame.screen == snapshot.pixels : ShowsText(frame, snapshot);
}

// Every snapshot is the screen of a frame, in the order they were taken.
void ExpectSnapshotsInOrder(const GifFile& gif, const std::vector<Snapshot>& snapshots) {
  size_t frame = 0;
  for (const Snapshot& snapshot : snapshots) {
    while (frame < gif.frames.size() && !Shows(gif.frames[frame], snapshot)) ++frame;
    EXPECT_LT(frame, gif.frames.size()) << snapshot.name << " is no frame's screen, in order";
  }
}

// The first frame is the whole screen; each later one a change, carried in the
// smallest rectangle: each of its four edges holds a pixel that changed.
void ExpectChangedRectangles(const GifFile& gif) {
  ASSERT_FALSE(gif.frames.empty());
  const GifFrame& first = gif.frames[0];
  EXPECT_EQ(std::vector<int>({first.x, first.y, first.width, first.height}),
            std::vector<int>({0, 0, 640, 480}));
  for (size_t i = 1; i < gif.frames.size(); ++i) {
    const GifFrame& before = gif.frames[i - 1];
    const GifFrame& frame = gif.frames[i];
    EXPECT_NE(frame.screen, before.screen) << "frame " << i << " changes nothing";
    auto changed = [&](int x, int y) { return frame.At(x, y) != before.At(x, y); };
    bool top = false, bottom = false, left = false, right = false;
    for (int x = frame.x; x < frame.x + frame.width; ++x) {
      top |= changed(x, frame.y);
      bottom |= changed(x, frame.y + frame.height - 1);
    }
    for (int y = frame.y; y < frame.y + frame.height; ++y) {
      left |= changed(frame.x, y);
      right |= changed(frame.x + frame.width - 1, y);
    }
    EXPECT_TRUE(top && bottom && left && right) << "frame " << i << " carries more than changed";
  }
}

std::vector<uint32_t> StandardPalette() { return {aula::kPalette.begin(), aula::kPalette.end()}; }

int FramesWithDelay(const GifFile& gif, int delay) {
  int count = 0;
  for (const GifFrame& frame : gif.frames) count += frame.delay == delay;
  return count;
}

// sinusoid with frames of 100 ms until the key at frames x 100 ms.
struct AnimationCase {
  const char* phase;
  int frames;
};

void PrintTo(const AnimationCase& c, std::ostream* out) { *out << c.frames << " frames"; }

class RecordedSinusoid : public testing::TestWithParam<AnimationCase> {};

TEST_P(RecordedSinusoid, HoldsEveryFrameWithTheClockAsItsDelays) {
  const AnimationCase& c = GetParam();
  const int end_ms = c.frames * 100;
  RecordedRun recorded("sinusoid",
                       {.input = c.phase, .keys = "x x x @" + std::to_string(end_ms) + " x"});
  ASSERT_EQ(recorded.run.status, 0) << recorded.run.err;
  const GifFile& gif = recorded.gif;
  ASSERT_EQ(gif.error, "");
  EXPECT_EQ(gif.width, 640);
  EXPECT_EQ(gif.height, 480);
  EXPECT_EQ(gif.palette, StandardPalette());
  EXPECT_EQ(gif.TotalDelay(), end_ms / 10);
  EXPECT_EQ(FramesWithDelay(gif, 10), c.frames);  // the animation's 100 ms frames
  ASSERT_EQ(recorded.run.snapshots.size(), 5u);
  ExpectSnapshotsInOrder(gif, recorded.run.snapshots);
  ExpectChangedRectangles(gif);
  // The last frame is the screen the run ended on.
  ASSERT_FALSE(gif.frames.empty());
  EXPECT_TRUE(Shows(gif.frames.back(), recorded.run.snapshots.back()));
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedSinusoid,
                         testing::Values(AnimationCase{"30\n", 30}, AnimationCase{"-90\n", 7}));

// An emptycap cycle: text screens, the graph frame, the charge and discharge.
TEST(RecordedCycle, TextScreensAreDrawnAsTheWindowDrawsThem) {
  RecordedRun recorded("emptycap",
                       {.input = "10\n1\n1\n5\n3\n", .keys = "@500 x @900 x @1700 x @2000 b"});
  ASSERT_EQ(recorded.run.status, 0) << recorded.run.err;
  const GifFile& gif = recorded.gif;
  ASSERT_EQ(gif.error, "");
  EXPECT_EQ(gif.palette, StandardPalette());
  EXPECT_EQ(gif.TotalDelay(), 200);
  ASSERT_GE(recorded.run.snapshots.size(), 4u);
  EXPECT_FALSE(recorded.run.snapshots[0].graphics);
  ExpectSnapshotsInOrder(gif, recorded.run.snapshots);
  ExpectChangedRectangles(gif);
}

// However the run ends by itself, the recording is whole and ends on its last screen.
struct EndingCase {
  const char* name;
  RunOptions options;
  int status;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class RecordedEnding : public testing::TestWithParam<EndingCase> {};

TEST_P(RecordedEnding, LeavesAWholeFileEndingOnTheLastScreen) {
  const EndingCase& c = GetParam();
  RecordedRun recorded("sinusoid", c.options);
  EXPECT_EQ(recorded.run.status, c.status) << recorded.run.err;
  ASSERT_EQ(recorded.gif.error, "");
  ASSERT_FALSE(recorded.gif.frames.empty());
  ASSERT_FALSE(recorded.run.snapshots.empty());
  EXPECT_TRUE(Shows(recorded.gif.frames.back(), recorded.run.snapshots.back()));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RecordedEnding,
    testing::Values(
        EndingCase{"TheEnd", {.input = "30\n", .keys = "x x x @200 x"}, 0},
        EndingCase{"KeysRunOut", {.input = "30\n", .keys = "x x"}, 2},
        EndingCase{"NoGraphics", {.input = "30\n", .keys = "x x", .screen = "nographics"}, 255}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// A recording that cannot be written is refused before anything is shown.
struct RefusedCase {
  const char* name;
  std::string path;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedRecording : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRecording, EndsTheRunWithStatus2AndOneLine) {
  const RefusedCase& c = GetParam();
  ProgramRun run = RunProgram(
      "sinusoid", {.input = "30\n", .keys = "x x x x", .env = {{"AULA_RECORD", c.path}}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.snapshots.empty());
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_EQ(run.err.rfind("aula: AULA_RECORD", 0), 0u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedRecording,
    testing::Values(RefusedCase{"Empty", ""}, RefusedCase{"NoSuchFolder", "/nonexistent/run.gif"},
                    RefusedCase{"AFolder", "/tmp"}, RefusedCase{"ReadOnlyFolder", "/proc/run.gif"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// As root too, a recording never takes the place of what is not a regular file:
// a device (as /dev/full), a named pipe, a socket, or a symbolic link and its target.
TEST(RefusedRecording, OnlyARegularFileIsReplaced) {
  const fs::path folder = TestPath("special");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string target = (folder / "target.gif").string();
  std::ofstream(target) << "the target";
  for (const SpecialFile& special : SpecialFiles()) {
    const std::string path = (folder / "run.gif").string();
    ASSERT_TRUE(MakeSpecialFile(special.kind, path, target)) << special.what;
    ProgramRun run = RunProgram(
        "sinusoid", {.input = "30\n", .keys = "x x x x", .env = {{"AULA_RECORD", path}}});
    EXPECT_EQ(run.status, 2) << special.what;
    EXPECT_TRUE(run.snapshots.empty()) << special.what;
    EXPECT_EQ(run.err.rfind("aula: AULA_RECORD: cannot write the file " + path + ": it is a", 0),
              0u)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_TRUE(IsStill(special.kind, path, target, "the target")) << special.what;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2) << special.what;
    fs::remove(path);
  }
  fs::remove_all(folder);
}

// A recording stops at its limit rather than fill a disk: the frame that reaches
// it is the last, the file is whole under its name, one line says so, and the
// run goes on to its end.
TEST(RecordingLimit, StopsTheRecordingWholeAndTheRunGoesOn) {
  const fs::path folder = TestPath("limit");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "run.gif").string();
  const std::string keys = "x x x @600000 x";  // ten minutes of the animation: 2 MB
  ProgramRun limited =
      RunProgram("sinusoid", {.input = "30\n",
                              .keys = keys,
                              .env = {{"AULA_RECORD", path}, {"AULA_RECORD_LIMIT_MB", "1"}},
                              .snapshots = false});
  ProgramRun unlimited =
      RunProgram("sinusoid", {.input = "30\n", .keys = keys, .snapshots = false});
  EXPECT_EQ(limited.status, 0);
  EXPECT_EQ(limited.out, unlimited.out) << "the run did not go on as without a recording";
  EXPECT_EQ(limited.err,
            "aula: AULA_RECORD: the recording reached its limit of 1 MB and is saved whole as " +
                path + "; the run goes on (AULA_RECORD_LIMIT_MB sets a larger limit)\n");
  const GifFile gif = ReadGif(path);
  EXPECT_EQ(gif.error, "");
  EXPECT_GT(gif.frames.size(), 10u);
  const auto size = static_cast<int64_t>(fs::file_size(path));
  EXPECT_GE(size, int64_t{1} << 20);
  EXPECT_LT(size, (int64_t{1} << 20) + 64 * 1024) << "more than one frame past the limit";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "a temporary file is left";
  fs::remove_all(folder);
}

// A limit that is not a whole number of megabytes from 1 to a million is refused
// before the run starts.
TEST(RecordingLimit, AWrongLimitEndsTheRunWithStatus2) {
  for (const char* limit : {"", "0", "-5", "1.5", "2MB", "1000001", "99999999999999999999"}) {
    ProgramRun run = RunProgram("sinusoid", {.input = "30\n",
                                             .keys = "x x x x",
                                             .env = {{"AULA_RECORD_LIMIT_MB", limit}},
                                             .snapshots = false});
    EXPECT_EQ(run.status, 2) << limit;
    EXPECT_EQ(run.out, "") << limit;
    EXPECT_EQ(run.err.rfind("aula: AULA_RECORD_LIMIT_MB: \"", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

// A file that fills up during the run (here: the file size limit) ends it with
// status 2 and a line naming the file; no part of it is left, under any name.
TEST(RecordingWriteError, EndsTheRunAndLeavesNoFile) {
  const fs::path folder = TestPath("folder");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "run.gif").string();
  const std::string err = (folder.parent_path() / (folder.filename().string() + ".err")).string();
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "wb", stdout);
    std::freopen(err.c_str(), "wb", stderr);
    std::freopen("/dev/null", "rb", stdin);
    const rlimit limit = {8192, 8192};  // the first frame needs more
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    setenv("AULA_SCREEN", "headless", 1);
    setenv("AULA_KEYS", "x x x @3000 x", 1);
    setenv("AULA_RECORD", path.c_str(), 1);
    const std::string program = ProgramPath("sinusoid");
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  ASSERT_TRUE(WIFEXITED(wait_status));
  EXPECT_EQ(WEXITSTATUS(wait_status), 2);
  std::string message;
  {
    std::FILE* file = std::fopen(err.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char buffer[512];
    size_t read = std::fread(buffer, 1, sizeof buffer, file);
    message.assign(buffer, read);
    std::fclose(file);
  }
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
  EXPECT_TRUE(fs::is_empty(folder)) << "something is left in " << folder;
  fs::remove_all(folder);
  fs::remove(err);
}

// A signal that ends a recorded run (here one that waits for a line of its standard
// input) leaves a whole recording under the file's name.
class SignalledRecording : public testing::TestWithParam<int> {};

TEST_P(SignalledRecording, LeavesAWholeFile) {
  const int signal_number = GetParam();
  const fs::path folder = TestPath("folder");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "run.gif").string();
  const std::string out = (folder / "out").string();
  PipedRun run("sinusoid", {{"AULA_KEYS", "x"}, {"AULA_RECORD", path}}, out);
  // The prompt is out once the run waits for the line.
  bool waiting = false;
  for (int attempt = 0; attempt < 500 && !waiting; ++attempt) {
    waiting = ReadFile(out).find("(in gradi):") != std::string::npos;
    if (!waiting) usleep(10000);
  }
  ASSERT_TRUE(waiting);
  run.Signal(signal_number);
  EXPECT_EQ(run.Wait(), 128 + signal_number);
  const GifFile gif = ReadGif(path);
  EXPECT_EQ(gif.error, "");
  EXPECT_GE(gif.frames.size(), 1u);  // the title screen, and the prompt once it was shown
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"out", "run.gif"}));
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledRecording, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// SIGKILL cannot be caught: it leaves what the README says it may, a hidden
// .aula-recording-XXXXXX beside the file, a GIF cut after its last frame, and
// nothing else, not even the file's name.
TEST(KilledRecording, LeavesOnlyAHiddenCutRecording) {
  const fs::path folder = TestPath("folder");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "run.gif").string();
  PipedRun run("sinusoid", {{"AULA_KEYS", "x x x @600000 x"}, {"AULA_RECORD", path}}, "/dev/null");
  ASSERT_TRUE(run.Type("30\n"));
  auto recording_size = [&folder] {
    for (const auto& entry : fs::directory_iterator(folder)) return entry.file_size();
    return std::uintmax_t{0};
  };
  for (int attempt = 0; attempt < 1000 && recording_size() < 100 * 1024; ++attempt) usleep(5000);
  ASSERT_GE(recording_size(), 100u * 1024);
  run.Signal(SIGKILL);
  EXPECT_EQ(run.Wait(), 128 + SIGKILL);
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path());
  ASSERT_EQ(left.size(), 1u);
  const std::string name = left[0].filename().string();
  EXPECT_EQ(name.rfind(".aula-recording-", 0), 0u) << name;
  EXPECT_EQ(name.size(), std::string(".aula-recording-XXXXXX").size()) << name;
  EXPECT_EQ(ReadFile(left[0].string()).substr(0, 6), "GIF89a");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace aula_test
