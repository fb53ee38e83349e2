// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/program_run.h"

#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csetjmp>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace aula_test {

namespace fs = std::filesystem;

// Starts built programs in forked children, with their standard streams and environment set
// between fork and exec, and turns what they leave into values. RunProgram does a whole run: input
// goes in by file, the parent waits, then output, table and snapshots are read into memory before
// the work folder is removed. PipedRun keeps the child running behind a pipe until Wait or the
// destructor reaps it. The PNG decoder serves both the snapshots and callers with a file or bytes
// of their own.
std::string ProgramPath(const std::string& program) {
  return std::string(AULA_BIN_DIR) + "/" + program;
}

static std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

static void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

// Decodes into *pixels. Nothing of this function's own is changed after setjmp,
// so a libpng error leaves no local in doubt.
static bool DecodeIndexedPng(std::FILE* file, std::vector<unsigned char>* pixels, int* width,
                             int* height, std::vector<uint32_t>* palette = nullptr) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // No error handler is given to libpng, so its errors, the png_error call below among them, jump
  // back here with setjmp returning non-zero. The pixel buffer belongs to the caller, so the jump
  // does not lose it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) png_error(png, "not indexed");
  if (palette != nullptr) {
    png_colorp colors = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colors, &count);
    palette->clear();
    for (int i = 0; i < count; ++i) {
      // Red 0x12, green 0x34 and blue 0x56 pack to 0x123456.
      palette->push_back((colors[i].red << 16) | (colors[i].green << 8) | colors[i].blue);
    }
  }
  png_set_packing(png);  // one index a byte, whatever the bit depth
  // Must follow the packing request and precede the first row: it makes the request take effect,
  // so that a row fills exactly width bytes.
  png_read_update_info(png, info);
  *width = static_cast<int>(png_get_image_width(png, info));
  *height = static_cast<int>(png_get_image_height(png, info));
  pixels->assign(static_cast<size_t>(*width) * *height, 0);
  for (int y = 0; y < *height; ++y) {
    png_read_row(png, pixels->data() + static_cast<size_t>(y) * *width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

std::vector<unsigned char> ReadIndexedPng(const std::string& path, int* width, int* height) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path);
  std::vector<unsigned char> pixels;
  bool decoded = DecodeIndexedPng(file, &pixels, width, height);
  std::fclose(file);
  if (!decoded) throw std::runtime_error("cannot decode " + path + " as an indexed PNG");
  return pixels;
}

bool DecodeIndexedPngBytes(const std::string& png, std::vector<unsigned char>* pixels,
                           std::vector<uint32_t>* palette, int* width, int* height) {
  // Opened for reading only, so the bytes behind the const_cast are not written to.
  std::FILE* file = fmemopen(const_cast<char*>(png.data()), png.size(), "rb");
  if (file == nullptr) return false;
  bool decoded = DecodeIndexedPng(file, pixels, width, height, palette);
  std::fclose(file);
  return decoded;
}

static Snapshot LoadSnapshot(const fs::path& path) {
  Snapshot snapshot;
  snapshot.name = path.filename().string();
  if (path.extension() == ".png") {
    snapshot.graphics = true;
    int width = 0, height = 0;
    snapshot.pixels = ReadIndexedPng(path.string(), &width, &height);
    // Snapshot::Pixel steps 640 indices a row, so another size would give wrong pixels.
    if (width != 640 || height != 480)
      throw std::runtime_error(snapshot.name + " is not 640 x 480");
  } else {
    std::istringstream text(ReadFile(path));
    std::string line;
    while (std::getline(text, line)) snapshot.lines.push_back(line);
    // A shorter file is filled up with empty rows, so that Line(1) to Line(25) can be asked for.
    snapshot.lines.resize(25);
  }
  return snapshot;
}

// In the child, before the program starts.
static void RouteOutput(RunOptions::Output output, const fs::path& file) {
  switch (output) {
    case RunOptions::Output::kCaptured:
      std::freopen(file.c_str(), "wb", stdout);
      break;
    case RunOptions::Output::kFullDevice:
      std::freopen("/dev/full", "wb", stdout);
      break;
    case RunOptions::Output::kClosedPipe: {
      int ends[2];
      if (pipe(ends) != 0) std::_Exit(127);
      // With the only read end closed, the program's first write to the pipe finds no reader.
      close(ends[0]);
      dup2(ends[1], STDOUT_FILENO);
      close(ends[1]);
      // An ignored signal stays ignored across exec. With the default restored, such a write ends
      // the program by SIGPIPE, 13, which RunProgram reports as 128 + 13 = 141.
      signal(SIGPIPE, SIG_DFL);
      break;
    }
  }
}

ProgramRun RunProgram(const std::string& program, const RunOptions& options) {
  char pattern[] = "/tmp/aula-run-XXXXXX";
  fs::path work = mkdtemp(pattern);
  fs::path snapshots =
      options.snapshot_dir.empty() ? work / "snapshots" : fs::path(options.snapshot_dir);
  WriteFile(work / "stdin", options.input);

  pid_t child = fork();
  if (child == 0) {
    std::freopen((work / "stdin").c_str(), "rb", stdin);
    RouteOutput(options.output, work / "stdout");
    std::freopen((work / "stderr").c_str(), "wb", stderr);
    setenv("AULA_SCREEN", options.screen.c_str(), 1);
    setenv("AULA_KEYS", options.keys.c_str(), 1);
    if (options.memory_limit_mb > 0) {
      // Shifting by 20 turns MiB into bytes: 64 becomes 67108864. The limit is set in the child,
      // so the test process keeps its own.
      const rlim_t bytes = static_cast<rlim_t>(options.memory_limit_mb) << 20;
      const rlimit limit = {bytes, bytes};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (options.snapshots) {
      setenv("AULA_SNAPSHOTS", snapshots.c_str(), 1);
    } else {
      unsetenv("AULA_SNAPSHOTS");
    }
    if (options.data || std::getenv("AULA_TEST_WITH_DATA") != nullptr) {
      setenv("AULA_DATA", (work / "data.csv").c_str(), 1);
    }
    // Set after the variables above, so an entry of the same name replaces the value they gave.
    for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
    std::string path = options.binary.empty() ? ProgramPath(program) : options.binary;
    if (!options.launcher.empty()) {
      execl(options.launcher.c_str(), options.launcher.c_str(), path.c_str(),
            static_cast<char*>(nullptr));
    }
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _Exit leaves without running the exit handlers or flushing the
    // buffers copied from the test process.
    std::_Exit(127);
  }
  int wait_status = 0;
  waitpid(child, &wait_status, 0);

  ProgramRun run;
  // A run ended by SIGSEGV, 11, gives 139.
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  // A file that was not made reads as an empty string: out when the output went to a device or
  // pipe, data when no table was written.
  run.out = ReadFile(work / "stdout");
  run.err = ReadFile(work / "stderr");
  run.data = ReadFile(work / "data.csv");
  // Snapshots in a folder the caller named are left there and not loaded.
  if (options.snapshot_dir.empty() && fs::exists(snapshots)) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(snapshots)) files.push_back(entry.path());
    // A directory is listed in no set order. The names begin with padded numbers, so sorting puts
    // 001.txt before 002.png.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) run.snapshots.push_back(LoadSnapshot(file));
  }
  fs::remove_all(work);
  return run;
}

// When the pipe cannot be made, pid_ and input_ stay -1: Type then returns false, Signal does
// nothing and Wait returns -1.
PipedRun::PipedRun(const std::string& program,
                   const std::vector<std::pair<std::string, std::string>>& env,
                   const std::string& out_path, const std::string& err_path) {
  int ends[2];
  if (pipe(ends) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(ends[0], STDIN_FILENO);
    close(ends[0]);
    // The child must give up its copy of the write end, or its standard input would stay open
    // after the parent closes its own and it would not see the end of input.
    close(ends[1]);
    std::freopen(out_path.c_str(), "wb", stdout);
    if (!err_path.empty()) std::freopen(err_path.c_str(), "wb", stderr);
    setenv("AULA_SCREEN", "headless", 1);
    unsetenv("AULA_SNAPSHOTS");
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    const std::string path = ProgramPath(program);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  close(ends[0]);
  input_ = ends[1];
}

// Killing first keeps Wait from blocking on a program that is still busy. After an earlier Wait
// pid_ is -1 and nothing is killed.
PipedRun::~PipedRun() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
  if (input_ >= 0) close(input_);
}

bool PipedRun::Type(const std::string& text) {
  return input_ >= 0 && write(input_, text.data(), text.size()) == ssize_t(text.size());
}

void PipedRun::Signal(int signal_number) {
  if (pid_ > 0) kill(pid_, signal_number);
}

int PipedRun::Wait() {
  if (input_ >= 0) close(input_);
  input_ = -1;
  if (pid_ <= 0) return -1;
  int wait_status = 0;
  waitpid(pid_, &wait_status, 0);
  // Once reaped, the pid may go to another process, so it is forgotten here and a later Signal or
  // the destructor cannot hit that one. A second Wait returns -1.
  pid_ = -1;
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

}  // namespace aula_test
