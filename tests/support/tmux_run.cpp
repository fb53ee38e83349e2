// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/tmux_run.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/program_run.h"
#include "tests/support/x_session.h"

namespace aula_test {

namespace {

// Runs the program in a detached tmux session and turns tmux's answers into lines, coloured cells,
// cursor places and flags. The constructor starts a server on a socket in the run's folder; after
// that, requests go through Tmux(), which names that socket. Cells() passes a coloured capture
// through one CaptureReader, and the two waiting methods repeat such readings until one fits or
// the time is up.
constexpr const char* kSession = "aula";

// Reads capture-pane -e: text with SGR colour sequences, which carry on from row to row.
class CaptureReader {
 public:
  // Splits a row into one cell per UTF-8 character, giving it the colours in force at that point.
  // Rows of a capture must be read from the top down by the same reader, since a colour set in one
  // row may still hold in the next.
  std::vector<PaneCell> Row(const std::string& line) {
    std::vector<PaneCell> cells;
    for (size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        // A sequence ends at its first letter. Those ending in m set colours, others are skipped,
        // and an unfinished one ends the row.
        size_t end =
            line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') Colors(line.substr(i + 2, end - i - 2));
        i = end + 1;
        continue;
      }
      unsigned char lead = line[i];
      // The lead byte tells how many bytes the character has: 0xE2 is below 0xF0, so it takes
      // three.
      size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      cells.push_back({line.substr(i, length), foreground_, background_});
      i += length;
    }
    return cells;
  }

 private:
  // Applies the numbers from left to right, so a later one overrides an earlier one. For
  // 38;2;255;128;0;49 the foreground becomes 0xFF8000, and 49 then sets the default background.
  void Colors(const std::string& parameters) {
    std::vector<int> numbers;
    std::istringstream stream(parameters);
    std::string field;
    // An empty field counts as 0, so ;31 is a reset followed by red.
    while (std::getline(stream, field, ';'))
      numbers.push_back(field.empty() ? 0 : std::stoi(field));
    // A sequence without numbers is a plain reset.
    if (numbers.empty()) numbers.push_back(0);
    for (size_t i = 0; i < numbers.size(); ++i) {
      int n = numbers[i];
      if (n == 0) foreground_ = background_ = kPaneDefaultColor;
      if (n == 39) foreground_ = kPaneDefaultColor;
      if (n == 49) background_ = kPaneDefaultColor;
      if (n >= 30 && n <= 37) foreground_ = PanePaletteColor(n - 30);
      // The bright colours follow the first eight: 91 becomes palette colour 9.
      if (n >= 90 && n <= 97) foreground_ = PanePaletteColor(n - 90 + 8);
      if (n >= 40 && n <= 47) background_ = PanePaletteColor(n - 40);
      if (n >= 100 && n <= 107) background_ = PanePaletteColor(n - 100 + 8);
      if ((n == 38 || n == 48) && i + 4 < numbers.size() && numbers[i + 1] == 2) {
        uint32_t rgb = (numbers[i + 2] << 16) | (numbers[i + 3] << 8) | numbers[i + 4];
        (n == 38 ? foreground_ : background_) = rgb;
        // The colour's arguments are stepped over, or a channel of 0 would be taken for a reset
        // and one of 31 for red.
        i += 4;
      } else if ((n == 38 || n == 48) && i + 2 < numbers.size()) {
        (n == 38 ? foreground_ : background_) = PanePaletteColor(numbers[i + 2]);
        // The palette form, such as 38;5;208, has two arguments to step over.
        i += 2;
      }
    }
  }

  uint32_t foreground_ = kPaneDefaultColor;
  uint32_t background_ = kPaneDefaultColor;
};

}  // namespace

bool TmuxAvailable() { return RunTool({"tmux", "-V"}, "").status == 0; }

TmuxRun::TmuxRun(const std::string& program, const TmuxRunOptions& options)
    : PaneRun("tmux", program, options) {
  socket_ = folder() + "/server";  // a server of its own, gone with the folder
  // The empty configuration keeps the settings of whoever runs the tests out of the session.
  ToolResult result =
      RunTool({"tmux", "-S", socket_, "-f", "/dev/null", "new-session", "-d", "-s", kSession, "-x",
               std::to_string(options.columns), "-y", std::to_string(options.rows), script()},
              "");
  started_ = result.status == 0;
  // The program changes nothing before its graphics start, long after this.
  if (started_) title_before_ = Flag("pane_title");
}

TmuxRun::~TmuxRun() { RunTool({"tmux", "-S", socket_, "kill-server"}, ""); }

std::string TmuxRun::Tmux(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {"tmux", "-S", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunTool(argv, "").out;
}

void TmuxRun::Keys(const std::vector<std::string>& names) {
  std::vector<std::string> arguments = {"send-keys", "-t", kSession};
  arguments.insert(arguments.end(), names.begin(), names.end());
  Tmux(arguments);
}

// With -l tmux sends the characters themselves; without it the text Enter would press the Enter
// key.
void TmuxRun::Type(const std::string& text) { Tmux({"send-keys", "-t", kSession, "-l", text}); }

void TmuxRun::Paste(const std::string& text) {
  const std::string file = folder() + "/paste";
  // The text goes through a file, so its length is not bound by the limits on a command line. The
  // unnamed stream closes at the end of this statement, before tmux loads the file.
  std::ofstream(file, std::ios::binary) << text;
  Tmux({"load-buffer", "-b", "paste", file});
  // -d deletes the buffer once pasted, so nothing of it is left for the next paste.
  Tmux({"paste-buffer", "-d", "-b", "paste", "-t", kSession});
}

void TmuxRun::Resize(int columns, int rows) {
  Tmux(
      {"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxRun::Lines() {
  return SplitLines(Tmux({"capture-pane", "-p", "-t", kSession}));
}

PaneCells TmuxRun::Cells() {
  // One reader serves the whole capture, so colours carry on between rows, and a new capture
  // starts from the defaults.
  CaptureReader reader;
  PaneCells cells;
  // -e adds the colour sequences, and -N keeps the spaces at the end of a row, whose background
  // may matter.
  for (const std::string& line :
       SplitLines(Tmux({"capture-pane", "-p", "-e", "-N", "-t", kSession}))) {
    cells.push_back(reader.Row(line));
  }
  return cells;
}

std::pair<int, int> TmuxRun::Cursor() {
  std::istringstream place(
      Tmux({"display-message", "-p", "-t", kSession, "#{cursor_x} #{cursor_y}"}));
  // An empty answer from tmux leaves -1, -1, which is no place in the pane.
  std::pair<int, int> cursor = {-1, -1};
  place >> cursor.first >> cursor.second;
  return cursor;
}

std::string TmuxRun::Flag(const std::string& name) {
  // The name is wrapped as a tmux format, so cursor_x is asked for as #{cursor_x}; the newline
  // tmux prints after the value is cut off below.
  std::string value = Tmux({"display-message", "-p", "-t", kSession, "#{" + name + "}"});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxRun::WaitForCursor(int column, int row, int timeout_ms) {
  std::pair<int, int> want = {column, row};
  return Poll<std::pair<int, int>>([this] { return Cursor(); },
                                   [&](const std::pair<int, int>& place) { return place == want; },
                                   timeout_ms)
      .has_value();
}

std::optional<PaneCells> TmuxRun::WaitForCells(const std::function<bool(const PaneCells&)>& ready,
                                               int timeout_ms) {
  return Poll<PaneCells>([this] { return Cells(); }, ready, timeout_ms);
}

}  // namespace aula_test
