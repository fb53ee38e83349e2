// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The terminal display: the machine drawn in the terminal the run was started
// from (over SSH too), its keys and lines from TerminalInput.
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/display/display.h"
#include "platform/display/terminal/terminal_block_picture.h"
#include "platform/display/terminal/terminal_cells.h"
#include "platform/display/terminal/terminal_input.h"
#include "platform/display/terminal/terminal_kitty.h"
#include "platform/display/terminal/terminal_multiplexer.h"
#include "platform/display/terminal/terminal_picture.h"
#include "platform/display/terminal/terminal_picture_choice.h"
#include "platform/display/terminal/terminal_render.h"
#include "platform/display/terminal/terminal_replies.h"
#include "platform/display/terminal/terminal_sixel.h"
#include "platform/display/terminal/terminal_tty.h"
#include "platform/machine/exit_status.h"

namespace aula {

namespace {

// How long the terminal may take to answer the questions about itself.
constexpr int64_t kRepliesTimeoutMs = 250;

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
        multiplexed_(
            InsideMultiplexer(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"))),
        painter_(tty_->Traits().depth),
        size_(tty_->Size()),
        input_(*tty_, [this](Machine& machine) {
          // Only here: a wait can come in the middle of a frame's drawing (kbhit).
          if (TakeRedraw()) Show(machine);
        }) {
    AskToBeLargeEnough();
  }

  void Show(const Machine& machine) override {
    TakeRedraw();
    ShownState state = StateOf(machine);
    if (drawn_ != Drawn::kNothing && state == shown_) return;
    tty_->Write(Paint(machine));
    shown_ = state;
  }

  void Wait(Machine& machine, std::optional<int64_t> until_ms) override {
    input_.Wait(machine, until_ms);
  }

  // A line typed at the terminal is typed on the PC's screen; lines from a pipe
  // or a file come from standard input.
  bool TypesLines() const override { return TerminalInput::LinesAreTyped(); }

  bool ReadLine(Machine& machine, std::string* line) override {
    return input_.ReadLine(machine, line);
  }

  bool HasKeyboard() const override { return true; }
  bool LosesScreenOnClose() const override { return true; }  // the alternate screen

  void Close(const Machine&, int status) override {
    if (drawn_ == Drawn::kPicture) tty_->Write(picture_->Leave());
    tty_->Restore();
    if (status == kExitHangUp) tty_->SayGone();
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

  // A terminal smaller than the text screen (most open at 80 x 24) is asked to
  // take its size with the usual window-size request; where it does, the change
  // comes as a resize. A multiplexer's pane is left alone.
  void AskToBeLargeEnough() {
    if (multiplexed_ || size_.columns <= 0 || size_.rows <= 0) return;
    if (size_.columns >= kTextColumns && size_.rows >= kTextRows) return;
    tty_->AskForSize(std::max(size_.columns, kTextColumns), std::max(size_.rows, kTextRows));
  }

  // What the terminal tells of itself: the cell size from the kernel, else from
  // its reply; beyond reason, untold.
  TerminalAbilities Abilities() const {
    TerminalAbilities told = {replies_.kitty, replies_.sixel,   size_.columns,
                              size_.rows,     size_.cell_width, size_.cell_height};
    if (told.cell_width <= 0 || told.cell_height <= 0) {
      told.cell_width = replies_.cell_width;
      told.cell_height = replies_.cell_height;
    }
    const TerminalTraits traits = tty_->Traits();
    told.cells_only = traits.cells_only;
    told.half_blocks_only = traits.half_blocks_only;
    return WithinReason(told);
  }

  std::unique_ptr<PicturePainter> MakePicture() {
    const TerminalAbilities terminal = Abilities();
    return MakePainter(ChoosePicture(forced_picture_, terminal), terminal);
  }

  // Sixel is never chosen in a build without libsixel; were it, the default would be drawn.
  std::unique_ptr<PicturePainter> MakePainter(PictureKind kind, const TerminalAbilities& terminal) {
    const int columns = terminal.columns, rows = terminal.rows;
    if (kind == PictureKind::kKitty) {
      tty_->SetFarewell(KittyDeleteImage());
      return std::make_unique<KittyPainter>(
          PlaceKittyImage(columns, rows, terminal.cell_width, terminal.cell_height));
    }
#ifdef AULA_HAVE_SIXEL
    if (kind == PictureKind::kSixel) {
      return std::make_unique<SixelPainter>(terminal.cell_width, terminal.cell_height);
    }
#endif
    const CellShape shape = BlockShapeOf(kind).value_or(*BlockShapeOf(kDefaultPicture));
    return std::make_unique<BlockPicture>(shape, columns, rows, painter_);
  }

  std::string Paint(const Machine& machine) {
    if (size_.columns < kTextColumns || size_.rows < kFewestTextRows) {
      return PaintCells(TooSmallCells(size_.columns, size_.rows, kTextColumns, kTextRows),
                        std::nullopt);
    }
    if (machine.mode == ScreenMode::kText) {
      const TextScreen& text = machine.text;
      first_row_ = FollowCursor(first_row_, text.row(), size_.rows);
      return PaintCells(TextScreenCells(text, size_.columns, size_.rows, first_row_),
                        CellPosition{text.column() - 1, text.row() - 1 - first_row_});
    }
    if (!asked_ && tty_->Traits().answers_questions) AskTheTerminal();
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
    if (!multiplexed_) tty_->Write(kKittyQuestion);
    tty_->Write(kTerminalQuestions);
    Clock clock(false);
    std::string bytes;
    for (;;) {
      replies_ = ReadReplies(bytes);
      int64_t left = kRepliesTimeoutMs - clock.NowMs();
      if (replies_.complete || left <= 0 || tty_->gone()) break;
      tty_->Wait(static_cast<int>(left), &bytes);
    }
    input_.TypedEarly(replies_.typed, replies_.cut);
  }

  std::unique_ptr<TerminalTty> tty_;
  std::optional<PictureKind> forced_picture_;
  bool multiplexed_;  // tmux or screen: no question they would take for a title
  bool asked_ = false;
  TerminalReplies replies_;
  TerminalPainter painter_;
  TerminalSize size_;
  std::unique_ptr<PicturePainter> picture_;  // made when the graphics first show
  Drawn drawn_ = Drawn::kNothing;
  int first_row_ = 0;  // of the text screen, the first shown
  ShownState shown_;
  TerminalInput input_;
};

}  // namespace

std::string TerminalSettingsError() {
  std::string error;
  ForcedPicture(std::getenv("AULA_TERMINAL_PICTURE"), &error);
  return error;
}

std::unique_ptr<Display> MakeTerminalDisplay() {
  std::string ignored;  // the run has said it before it started (TerminalSettingsError)
  std::optional<PictureKind> forced = ForcedPicture(std::getenv("AULA_TERMINAL_PICTURE"), &ignored);
  std::unique_ptr<TerminalTty> tty = TerminalTty::Open();
  if (!tty) return nullptr;
  return std::make_unique<TerminalDisplay>(std::move(tty), forced);
}

}  // namespace aula
