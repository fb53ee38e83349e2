// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A private X server (Xvfb) for the window tests, programs run on it as
// processes, and the tools that type into their windows and capture them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace aula_test {

// The tools the window tests need that are not installed, blank-separated; empty when all are.
std::string MissingWindowTools();

class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();
  // Starts Xvfb on a display number it picks itself; false with the reason.
  bool Start(std::string* error);
  const std::string& display() const { return display_; }  // ":N"
  // Ends the server at once, as a crash would, taking its clients' connections with it.
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct ToolResult {
  int status = -1;  // exit status, or -1 when it could not run or did not end in time
  std::string out;  // standard output
};

// Runs a command line (argv[0] looked up on PATH) with DISPLAY set, for at most timeout_ms.
ToolResult RunTool(const std::vector<std::string>& argv, const std::string& display,
                   int timeout_ms = 10000);

struct WindowRunOptions {
  std::optional<std::string> input;  // standard input as a file; none: /dev/null
  std::string keys;                  // AULA_KEYS
  std::vector<std::pair<std::string, std::string>> env;  // more environment
  std::optional<std::string> scale_choice;  // the window's remembered scale mode, as written
  // What runs the program, when not the built one alone (wine and the Windows program).
  std::vector<std::string> command;
};

// A program running in its own window on the server, in a fresh folder that is
// also its current folder (with "snapshots" in it).
class WindowRun {
 public:
  WindowRun(const std::string& program, const XServer& server, const WindowRunOptions& options);
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;
  // Kills what is still running and removes the folder.
  ~WindowRun();

  pid_t pid() const { return pid_; }
  const std::string& folder() const { return folder_; }
  std::string SnapshotPath(const std::string& name) const { return folder_ + "/snapshots/" + name; }
  // The file where the window remembers its scale mode (XDG_CONFIG_HOME is in the folder).
  std::string ScaleChoicePath() const { return folder_ + "/config/aula/window-scale"; }
  // The window's X id, waiting up to timeout_ms for it to be mapped; empty if none came.
  std::string WaitForWindow(int timeout_ms = 10000);
  // The exit status (or 128 + signal), waiting up to timeout_ms; nothing if it still runs.
  std::optional<int> WaitForExit(int timeout_ms = 10000);
  // True while a process of the run's process group is alive.
  bool AnyProcessLeft() const;
  std::string Stderr() const;
  std::string Stdout() const;

 private:
  std::string display_;
  std::string folder_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// True once the file exists and has stopped growing, within timeout_ms.
bool WaitForFile(const std::string& path, int timeout_ms = 10000);

// What a window shows, 0xRRGGBB per pixel.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// Captures the window with ImageMagick's import; false when it could not.
bool CaptureWindow(const std::string& display, const std::string& window, Capture* capture);

// Sends the window the message a window manager sends when its close button is
// pressed (WM_PROTOCOLS / WM_DELETE_WINDOW); false when the server cannot be reached.
bool SendCloseMessage(const std::string& display, const std::string& window);

}  // namespace aula_test
