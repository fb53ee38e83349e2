// The terminal display: the machine drawn in the terminal the run was started
// from (over SSH too), keys read from it one by one.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/input_lines.h"
#include "platform/display/terminal/terminal_block_picture.h"
#include "platform/display/terminal/terminal_cells.h"
#include "platform/display/terminal/terminal_keys.h"
#include "platform/display/terminal/terminal_kitty.h"
#include "platform/display/terminal/terminal_picture.h"
#include "platform/display/terminal/terminal_picture_choice.h"
#include "platform/display/terminal/terminal_render.h"
#include "platform/display/terminal/terminal_replies.h"
#include "platform/display/terminal/terminal_sixel.h"
#include "platform/display/terminal/terminal_tty.h"
#include "platform/machine/exit_status.h"

namespace aula {

namespace {

// Quiet after an Esc that tells a lone Esc from the start of a key's sequence.
// Sequences come in one piece, even over SSH; a person does not type that fast.
constexpr int64_t kEscTimeoutMs = 100;
// How long the terminal may take to answer the questions about itself.
constexpr int64_t kRepliesTimeoutMs = 250;

bool Readable(int fd) {
  pollfd one = {fd, POLLIN, 0};
  return poll(&one, 1, 0) > 0;
}

// What was last drawn, to draw again only when the machine has changed.
struct ShownState {
  ScreenMode mode = ScreenMode::kText;
  uint64_t text_version = 0;
  uint64_t frame_version = 0;
  int background = 0;
  bool operator==(const ShownState&) const = default;
};

ShownState StateOf(const Machine& machine) {
  return {machine.mode, machine.text.version(), machine.frame.version(), machine.background};
}

class TerminalDisplay : public Display {
 public:
  TerminalDisplay(std::unique_ptr<TerminalTty> tty, std::optional<PictureKind> forced_picture)
      : tty_(std::move(tty)),
        forced_picture_(forced_picture),
        painter_(ColorDepthOf(std::getenv("COLORTERM"), std::getenv("TERM"))),
        size_(tty_->Size()) {}

  void Show(const Machine& machine) override {
    TakeRedraw();
    ShownState state = StateOf(machine);
    if (drawn_ != Drawn::kNothing && state == shown_) return;
    tty_->Write(Paint(machine));
    shown_ = state;
  }

  void Wait(Machine& machine, std::optional<int64_t> until_ms) override {
    WaitFor(machine, until_ms, -1);
  }

  // A line typed at the terminal is typed on the PC's screen; lines from a pipe
  // or a file come from standard input.
  bool TypesLines() const override { return isatty(STDIN_FILENO); }

  // A line of standard input (not the terminal), while keys and Ctrl-C still count.
  bool ReadLine(Machine& machine, std::string* line) override {
    while (!input_.TakeLine(line)) {
      if (input_.Exhausted()) return false;
      WaitFor(machine, std::nullopt, STDIN_FILENO);
      if (machine.quit) return false;
      if (Readable(STDIN_FILENO)) input_.Read();
    }
    return true;
  }

  bool HasKeyboard() const override { return true; }
  bool LosesScreenOnClose() const override { return true; }  // the alternate screen

  void Close(const Machine&, int) override {
    if (drawn_ == Drawn::kPicture) tty_->Write(picture_->Leave());
    tty_->Restore();
  }

 private:
  enum class Drawn { kNothing, kCells, kPicture };

  // After a change of size or a return from suspension the screen is drawn afresh.
  bool TakeRedraw() {
    if (!tty_->TakeRedraw()) return false;
    size_ = tty_->Size();
    painter_.Forget();
    picture_.reset();  // chosen again for the new size
    drawn_ = Drawn::kNothing;
    return true;
  }

  // The size of a character cell in pixels, as the terminal tells it; 0 when it does not.
  std::pair<int, int> CellPixels() const {
    if (size_.cell_width > 0 && size_.cell_height > 0) return {size_.cell_width, size_.cell_height};
    return {replies_.cell_width, replies_.cell_height};
  }

  std::unique_ptr<PicturePainter> MakePicture() {
    auto [cell_width, cell_height] = CellPixels();
    TerminalAbilities terminal = {replies_.kitty, replies_.sixel, size_.columns, size_.rows,
                                  cell_width, cell_height};
    switch (ChoosePicture(forced_picture_, terminal)) {
      case PictureKind::kKitty:
        tty_->SetFarewell(KittyDeleteImage());
        return std::make_unique<KittyPainter>(
            PlaceKittyImage(size_.columns, size_.rows, cell_width, cell_height));
      case PictureKind::kSixel:
#ifdef AULA_HAVE_SIXEL
        return std::make_unique<SixelPainter>(cell_width, cell_height);
#endif
      case PictureKind::kQuadrants:
        break;
      case PictureKind::kSextants:
        return std::make_unique<BlockPicture>(kSextants, size_.columns, size_.rows, painter_);
      case PictureKind::kHalfBlocks:
        return std::make_unique<BlockPicture>(kHalfBlocks, size_.columns, size_.rows, painter_);
    }
    return std::make_unique<BlockPicture>(kQuadrants, size_.columns, size_.rows, painter_);
  }

  std::string Paint(const Machine& machine) {
    if (size_.columns < kTextColumns || size_.rows < kTextRows) {
      return PaintCells(TooSmallCells(size_.columns, size_.rows, kTextColumns, kTextRows),
                        std::nullopt);
    }
    if (machine.mode == ScreenMode::kText) {
      const TextScreen& text = machine.text;
      return PaintCells(TextScreenCells(text, size_.columns, size_.rows),
                        CellPosition{text.column() - 1, text.row() - 1});
    }
    if (!asked_) AskTheTerminal();
    if (!picture_) picture_ = MakePicture();
    if (drawn_ != Drawn::kPicture) {
      if (drawn_ == Drawn::kNothing || !picture_->InCells()) picture_->Forget();
      drawn_ = Drawn::kPicture;
    }
    return picture_->Paint(machine.frame, machine.background);
  }

  // Cells after the picture: what took the picture away, then what changed.
  std::string PaintCells(const CellGrid& grid, std::optional<CellPosition> cursor) {
    std::string out;
    if (drawn_ == Drawn::kPicture) {
      out = picture_->Leave();
      if (!picture_->InCells()) painter_.Forget();
    }
    drawn_ = Drawn::kCells;
    return out + painter_.Paint(grid, cursor);
  }

  // Asks whether the terminal draws sixels and how large its cells are, once, when
  // the graphics first need it: the text screen never waits for an answer. Keys
  // typed meanwhile are kept. A terminal that does not answer costs a short wait.
  void AskTheTerminal() {
    asked_ = true;
    tty_->Write("\x1b[H");  // a cursor report at home cannot pass for a key
    // A terminal that does not know a question may show some of it.
    painter_.Forget();
    tty_->Write(kTerminalQuestions);
    Clock clock(false);
    std::string bytes;
    for (;;) {
      replies_ = ReadReplies(bytes);
      int64_t left = kRepliesTimeoutMs - clock.NowMs();
      if (replies_.complete || left <= 0 || tty_->gone()) break;
      tty_->Wait(static_cast<int>(left), &bytes);
    }
    std::vector<TerminalKey> keys;
    decoder_.Feed(replies_.typed, &keys);
    early_keys_.insert(early_keys_.end(), keys.begin(), keys.end());
  }

  // Waits until a key or the deadline, or until other_fd (when not -1) is readable.
  void WaitFor(Machine& machine, std::optional<int64_t> until_ms, int other_fd) {
    for (;;) {
      std::vector<TerminalKey> keys;
      keys.swap(early_keys_);
      std::string typed;
      // One byte at a time: what the program does not wait for stays with the
      // terminal, and so reaches the shell when the run ends.
      tty_->Wait(Timeout(machine.clock.NowMs(), until_ms, other_fd), &typed, other_fd, 1);
      int64_t now = machine.clock.NowMs();
      while (!typed.empty()) {
        decoder_.Feed(typed, &keys);
        typed.clear();
        sequence_since_ms_ = now;
        if (!decoder_.Pending()) break;
        tty_->Wait(0, &typed, -1, 1);  // the rest of a sequence comes with it
      }
      if (decoder_.Pending() && now - sequence_since_ms_ >= kEscTimeoutMs) decoder_.Expire(&keys);
      if (tty_->gone()) machine.quit = kExitHangUp;
      if (Deliver(machine, keys) || machine.quit) return;
      // Only then: a wait can come in the middle of a frame's drawing (kbhit).
      if (TakeRedraw()) Show(machine);
      if (until_ms && now >= *until_ms) return;
      if (other_fd >= 0 && Readable(other_fd)) return;
    }
  }

  // How long the next wait for the terminal may last: to the deadline, or to the
  // end of a lone Esc's quiet; nothing when there is something to take already.
  int Timeout(int64_t now, std::optional<int64_t> until_ms, int other_fd) const {
    int64_t timeout = -1;
    auto cap = [&timeout](int64_t limit) {
      limit = std::max<int64_t>(limit, 0);
      timeout = timeout < 0 ? limit : std::min(timeout, limit);
    };
    if (!early_keys_.empty()) cap(0);
    if (until_ms) cap(*until_ms - now);
    if (decoder_.Pending()) cap(sequence_since_ms_ + kEscTimeoutMs - now);
    if (other_fd >= 0 && Readable(other_fd)) cap(0);
    return static_cast<int>(timeout);
  }

  // The one place where the terminal's keys become the machine's.
  static bool Deliver(Machine& machine, const std::vector<TerminalKey>& keys) {
    for (const TerminalKey& key : keys) {
      if (key.action == TerminalKey::Action::kInterrupt) {
        machine.quit = kExitInterrupt;
        return true;
      }
      machine.keyboard.Press(key.key);
    }
    return !keys.empty();
  }

  std::unique_ptr<TerminalTty> tty_;
  std::optional<PictureKind> forced_picture_;
  bool asked_ = false;
  TerminalReplies replies_;
  TerminalKeyDecoder decoder_;
  std::vector<TerminalKey> early_keys_;  // typed while the terminal was being asked
  int64_t sequence_since_ms_ = 0;
  TerminalPainter painter_;
  TerminalSize size_;
  std::unique_ptr<PicturePainter> picture_;  // made when the graphics first show
  Drawn drawn_ = Drawn::kNothing;
  ShownState shown_;
  InputLines input_{STDIN_FILENO};
};

}  // namespace

std::unique_ptr<Display> MakeTerminalDisplay() {
  std::string ignored;  // the run has said it before it started
  std::optional<PictureKind> forced = ForcedPicture(std::getenv("AULA_TERMINAL_PICTURE"), &ignored);
  std::unique_ptr<TerminalTty> tty = TerminalTty::Open();
  if (!tty) return nullptr;
  return std::make_unique<TerminalDisplay>(std::move(tty), forced);
}

}  // namespace aula
