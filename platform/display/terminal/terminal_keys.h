// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bytes a terminal sends for keys, turned into the PC's key codes: the
// escape sequences of xterm-compatible terminals, the Linux console, tmux and
// screen, and UTF-8 letters as code page 437 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/cp437.h"
#include "platform/machine/keys.h"

namespace aula {

struct TerminalKey {
  enum class Action {
    kPress,     // the key, for the program
    kInterrupt  // Ctrl-C: the student ends the run
  };
  Action action = Action::kPress;
  PcKey key = {};
  bool operator==(const TerminalKey&) const = default;
};

// A byte-at-a-time state machine. Sequences may arrive split across reads; a
// sequence that names no key we know is dropped whole, never delivered as letters.
// So are the strings terminals answer with (DCS ESC P, OSC ESC ], APC ESC _, up to
// ESC \ or, for OSC, BEL), however long: their bytes are not kept.
// A lone Esc looks like the start of a sequence, so the caller decides when it has
// waited long enough and calls Expire.
class TerminalKeyDecoder {
 public:
  // Appends the keys that this byte completes.
  void Feed(unsigned char byte, std::vector<TerminalKey>* keys);
  void Feed(std::string_view bytes, std::vector<TerminalKey>* keys);
  // True while bytes wait for the rest of their sequence or character, and are
  // given up if it does not come in time.
  bool Pending() const { return state_ != State::kGround && !reply_; }
  // No more bytes came in time: a lone Esc is the Esc key, an unfinished escape
  // sequence or string is dropped, an unfinished UTF-8 character is '?'.
  void Expire(std::vector<TerminalKey>* keys);
  // Feeds the head of a terminal's reply, cut short where its wait ended: it is
  // not given up in time but waits for its end, however late, and is dropped
  // whole, so that none of it becomes keys (only an Esc followed by no reply
  // is the Esc key, before the byte after it).
  void FeedCutReply(std::string_view head, std::vector<TerminalKey>* keys);

 private:
  enum class State {
    kGround,
    kEscape,
    kCsi,
    kSs3,
    kLinuxFunction,
    kUtf8,
    kString,        // inside a DCS, OSC or APC string
    kStringEscape,  // an Esc inside one, which may be the first byte of its end
  };
  void Dispatch(unsigned char byte, std::vector<TerminalKey>* keys);
  void Ground(unsigned char byte, std::vector<TerminalKey>* keys);
  void Escape(unsigned char byte, std::vector<TerminalKey>* keys);
  void Sequence(unsigned char byte, std::vector<TerminalKey>* keys);
  void Utf8(unsigned char byte, std::vector<TerminalKey>* keys);
  void ReadUtf8(unsigned char byte, std::vector<TerminalKey>* keys);
  void FinishUtf8(std::vector<TerminalKey>* keys);
  void String(unsigned char byte, std::vector<TerminalKey>* keys);

  State state_ = State::kGround;
  std::string parameters_;         // of the sequence in progress, without ESC [ or ESC O
  bool overlong_ = false;          // the sequence outgrew any key's and will be dropped
  bool bell_ends_string_ = false;  // the string in progress is an OSC
  bool reply_ = false;             // what is in progress is a cut reply's head
  Utf8Reader utf8_;
};

}  // namespace aula
