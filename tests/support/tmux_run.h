// A built program run in a real terminal emulator: a pane of a detached tmux
// server of its own (its socket private to the run), typed into with send-keys and read with
// capture-pane.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace aula_test {

// True when tmux can be run.
bool TmuxAvailable();

// One cell of the pane as capture-pane -e tells it; colours 0xRRGGBB, or
// kPaneDefaultColor for the terminal's own.
constexpr uint32_t kPaneDefaultColor = 0xFF000000;
struct PaneCell {
  std::string glyph = " ";  // UTF-8
  uint32_t foreground = kPaneDefaultColor;
  uint32_t background = kPaneDefaultColor;
};
using PaneCells = std::vector<std::vector<PaneCell>>;  // [row][column]

struct TmuxRunOptions {
  int columns = 80;
  int rows = 25;
  std::vector<std::pair<std::string, std::string>> env;  // beyond AULA_SCREEN=terminal
  std::optional<std::string> input;  // standard input from a file; none: the terminal
};

class TmuxRun {
 public:
  // Starts the program in the pane; started() tells whether the server came up.
  TmuxRun(const std::string& program, const TmuxRunOptions& options);
  TmuxRun(const TmuxRun&) = delete;
  TmuxRun& operator=(const TmuxRun&) = delete;
  // Kills the server and removes the run's folder.
  ~TmuxRun();
  bool started() const { return started_; }

  // Keys by tmux's names ("Enter", "BSpace", "F1", "C-c", "x").
  void Keys(const std::vector<std::string>& names);
  // Text typed as it stands.
  void Type(const std::string& text);
  // Text pasted in one piece, as a terminal pastes it (however long it is).
  void Paste(const std::string& text);
  void Resize(int columns, int rows);

  // The pane's rows as text, trailing blanks removed.
  std::vector<std::string> Lines();
  // The pane's cells with their colours.
  PaneCells Cells();
  // The cursor (column, row), from 0.
  std::pair<int, int> Cursor();
  // A pane variable of tmux's formats ("alternate_on", "cursor_flag").
  std::string Flag(const std::string& name);
  // Polls until the cursor stands there, for at most timeout_ms.
  bool WaitForCursor(int column, int row, int timeout_ms = 10000);
  // Polls the pane's rows until ready says yes, for at most timeout_ms; the rows last seen.
  std::optional<std::vector<std::string>> WaitForLines(
      const std::function<bool(const std::vector<std::string>&)>& ready, int timeout_ms = 10000);
  // Polls the pane's cells the same way.
  std::optional<PaneCells> WaitForCells(const std::function<bool(const PaneCells&)>& ready,
                                        int timeout_ms = 10000);

  // The program's process, once it has started.
  std::optional<pid_t> ProgramPid(int timeout_ms = 10000);
  // The program's exit status (128 + signal when a signal ended it); nothing if it
  // still runs after timeout_ms.
  std::optional<int> WaitForExit(int timeout_ms = 10000);
  // The terminal's modes (stty -g) before the program started and after it ended.
  std::string ModesBefore() const;
  std::string ModesAfter() const;
  // The line the shell read after the program: keys typed ahead that it left.
  std::optional<std::string> TypedAfter(int timeout_ms = 10000);

 private:
  // Runs a tmux command on this run's server; its standard output.
  std::string Tmux(const std::vector<std::string>& arguments);

  std::string socket_;
  std::string folder_;
  bool started_ = false;
};

}  // namespace aula_test
