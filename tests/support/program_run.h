// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a built program as a process, headless, and collects what it showed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace aula_test {

// One snapshot the run wrote: the text screen (25 lines) or the graphics screen.
struct Snapshot {
  std::string name;  // "001.txt", "002.png", ...
  bool graphics = false;
  std::vector<std::string> lines;     // text mode: the 25 rows, UTF-8, trailing blanks removed
  std::vector<unsigned char> pixels;  // graphics mode: 640 x 480 palette indices
  unsigned char Pixel(int x, int y) const { return pixels[y * 640 + x]; }
  // Text mode: row 1-25.
  const std::string& Line(int row) const { return lines[row - 1]; }
};

struct RunOptions {
  std::string input;                                     // standard input
  std::string keys;                                      // AULA_KEYS
  std::string screen = "headless";                       // AULA_SCREEN
  std::vector<std::pair<std::string, std::string>> env;  // more environment
  bool snapshots = true;                                 // AULA_SNAPSHOTS to a fresh folder
  std::string snapshot_dir;  // with snapshots: this folder instead of a fresh one
  // AULA_DATA to a file of the run's own, read back into ProgramRun::data. Every
  // run has it when the tests' environment sets AULA_TEST_WITH_DATA, so that the
  // program tests show the table changes nothing of what a run shows.
  bool data = false;
  // Where standard output goes: a file the run reads back, a full device, or a
  // pipe whose reader has already gone.
  enum class Output { kCaptured, kFullDevice, kClosedPipe } output = Output::kCaptured;
  long memory_limit_mb = 0;  // the process's address space, when not 0
  std::string binary;        // the program file to run, when not the built one (an installed copy)
  std::string launcher;      // a program that runs the binary (wine), when not empty
};

struct ProgramRun {
  int status = -1;  // exit status, or 128 + signal
  std::string out;  // standard output
  std::string err;  // standard error
  std::vector<Snapshot> snapshots;
  std::string data;  // the table the run wrote (RunOptions::data)
};

// program: one of the file programs (the built binary).
ProgramRun RunProgram(const std::string& program, const RunOptions& options);

// A built program running headless with a pipe for its standard input, for tests
// that act while it runs (type a line later, send a signal, remove its folder).
// Standard output goes to out_path, standard error to err_path when given.
class PipedRun {
 public:
  PipedRun(const std::string& program, const std::vector<std::pair<std::string, std::string>>& env,
           const std::string& out_path, const std::string& err_path = "");
  ~PipedRun();
  PipedRun(const PipedRun&) = delete;
  PipedRun& operator=(const PipedRun&) = delete;

  bool Type(const std::string& text);
  void Signal(int signal_number);
  // Closes standard input and waits: the exit status, or 128 + signal.
  int Wait();

 private:
  int pid_ = -1;
  int input_ = -1;
};

// The path of a built program.
std::string ProgramPath(const std::string& program);

// Reads an 8-bit indexed PNG written by a run into palette indices (libpng).
std::vector<unsigned char> ReadIndexedPng(const std::string& path, int* width, int* height);
// An indexed PNG in memory: one index a pixel and the palette (0xRRGGBB); false
// when it does not decode as one.
bool DecodeIndexedPngBytes(const std::string& png, std::vector<unsigned char>* pixels,
                           std::vector<uint32_t>* palette, int* width, int* height);

}  // namespace aula_test
