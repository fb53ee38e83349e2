// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_keys.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/display/terminal/terminal_numbers.h"
#include "platform/machine/key_table.h"

namespace aula {

namespace {

constexpr unsigned char kEscByte = 0x1B;
constexpr unsigned char kCtrlC = 0x03;
constexpr unsigned char kBell = 0x07;
// CAN and SUB cancel a string, as on a VT terminal.
constexpr unsigned char kCancel = 0x18;
constexpr unsigned char kSubstitute = 0x1A;
// No key sequence we know is longer; past this the sequence is surely not a key.
constexpr size_t kLongestParameters = 16;

// The keypad in application mode (ESC O then a letter) types these characters.
constexpr std::string_view kKeypadFinals = "MjklmnopqrstuvwxyX";
constexpr std::string_view kKeypadCodes = "\r*+,-./0123456789=";

TerminalKey Code(unsigned char code) { return {TerminalKey::Action::kPress, PcKey::Code(code)}; }

struct SequenceKey {
  std::string_view bytes;
  PcKey key;
};

constexpr size_t CountSequences() {
  size_t count = 0;
  for (const KeyRow& row : kPcKeys) {
    for (const std::string_view& bytes : row.terminal) count += !bytes.empty();
  }
  return count;
}

// The key table's terminal sequences, sorted at compile time.
constexpr auto kSequences = [] {
  std::array<SequenceKey, CountSequences()> sequences{};
  size_t next = 0;
  for (const KeyRow& row : kPcKeys) {
    for (const std::string_view& bytes : row.terminal) {
      if (!bytes.empty()) sequences[next++] = {bytes, row.key};
    }
  }
  std::sort(sequences.begin(), sequences.end(),
            [](const SequenceKey& a, const SequenceKey& b) { return a.bytes < b.bytes; });
  return sequences;
}();

// The keys of one byte (Enter, Backspace, Tab), by the byte: a paste meets one at
// every line's end.
constexpr auto kOneByteKeys = [] {
  std::array<std::optional<PcKey>, 0x80> keys{};
  for (const KeyRow& row : kPcKeys) {
    for (const std::string_view& bytes : row.terminal) {
      if (bytes.size() == 1) keys[static_cast<unsigned char>(bytes[0])] = row.key;
    }
  }
  return keys;
}();

// The key of one byte below 0x80: the table's, or the byte's own code (a character,
// a control code such as Ctrl-D).
TerminalKey OneByteKey(unsigned char byte) {
  return {TerminalKey::Action::kPress, kOneByteKeys[byte].value_or(PcKey::Code(byte))};
}

// The key of the sequence a terminal sends for it, as the key table writes it.
std::optional<TerminalKey> KeyOfSequence(std::string_view bytes) {
  auto found = std::lower_bound(
      kSequences.begin(), kSequences.end(), bytes,
      [](const SequenceKey& sequence, std::string_view bytes) { return sequence.bytes < bytes; });
  if (found == kSequences.end() || found->bytes != bytes) return std::nullopt;
  return TerminalKey{TerminalKey::Action::kPress, found->key};
}

// ESC [ letter, or ESC [ 1 ; modifiers letter (the same key with Shift, Ctrl, Alt).
// Modifiers 1 mean none and no keyboard sends them; "1;1R" is a cursor report.
std::optional<TerminalKey> CsiLetterKey(std::string_view parameters, char final) {
  if (!parameters.empty()) {
    auto numbers = ParameterNumbers(parameters);
    if (!numbers || numbers->size() != 2 || (*numbers)[0] != 1 || (*numbers)[1] < 2) {
      return std::nullopt;
    }
  }
  return KeyOfSequence(std::string("\x1b[") + final);
}

// ESC [ n ~, with optional ; modifiers; rxvt ends modified keys with $ ^ @ instead.
std::optional<TerminalKey> CsiNumberedKey(std::string_view parameters) {
  auto numbers = ParameterNumbers(parameters);
  if (!numbers || numbers->size() > 2) return std::nullopt;
  return KeyOfSequence("\x1b[" + std::to_string((*numbers)[0]) + "~");
}

std::optional<TerminalKey> CsiKey(std::string_view parameters, char final) {
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    return CsiNumberedKey(parameters);
  }
  return CsiLetterKey(parameters, final);
}

// ESC O letter; older xterms put the modifiers in between (ESC O 5 P).
std::optional<TerminalKey> Ss3Key(std::string_view parameters, char final) {
  if (!ParameterNumbers(parameters)) return std::nullopt;
  if (auto key = KeyOfSequence(std::string("\x1bO") + final)) return key;
  size_t keypad = kKeypadFinals.find(final);
  if (keypad != std::string_view::npos && parameters.empty()) {
    return Code(static_cast<unsigned char>(kKeypadCodes[keypad]));
  }
  return std::nullopt;
}

// The keys of code page 437 bytes, each one code.
void AddCodes(std::string_view cp437, std::vector<TerminalKey>* keys) {
  for (char code : cp437) keys->push_back(Code(static_cast<unsigned char>(code)));
}

bool IsParameterByte(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool IsFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

void TerminalKeyDecoder::Feed(std::string_view bytes, std::vector<TerminalKey>* keys) {
  for (char byte : bytes) Feed(static_cast<unsigned char>(byte), keys);
}

void TerminalKeyDecoder::FeedCutReply(std::string_view head, std::vector<TerminalKey>* keys) {
  Feed(head, keys);
  reply_ = state_ != State::kGround;
}

void TerminalKeyDecoder::Feed(unsigned char byte, std::vector<TerminalKey>* keys) {
  Dispatch(byte, keys);
  if (state_ == State::kGround) reply_ = false;
}

void TerminalKeyDecoder::Dispatch(unsigned char byte, std::vector<TerminalKey>* keys) {
  switch (state_) {
    case State::kGround:
      Ground(byte, keys);
      return;
    case State::kEscape:
      Escape(byte, keys);
      return;
    case State::kCsi:
    case State::kSs3:
    case State::kLinuxFunction:
      Sequence(byte, keys);
      return;
    case State::kUtf8:
      Utf8(byte, keys);
      return;
    case State::kString:
    case State::kStringEscape:
      String(byte, keys);
      return;
  }
}

void TerminalKeyDecoder::Expire(std::vector<TerminalKey>* keys) {
  if (reply_) return;
  if (state_ == State::kEscape) keys->push_back(OneByteKey(kEscByte));
  if (state_ == State::kUtf8) FinishUtf8(keys);
  state_ = State::kGround;
}

void TerminalKeyDecoder::Ground(unsigned char byte, std::vector<TerminalKey>* keys) {
  if (byte == kEscByte) {
    state_ = State::kEscape;
  } else if (byte == kCtrlC) {
    keys->push_back({TerminalKey::Action::kInterrupt, {}});
  } else if (byte == 0) {
    // Ctrl-Space: a lone 0 would pass for the first of two codes.
  } else if (byte < 0x80) {
    keys->push_back(OneByteKey(byte));
  } else {
    ReadUtf8(byte, keys);
  }
}

void TerminalKeyDecoder::Escape(unsigned char byte, std::vector<TerminalKey>* keys) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::kCsi : State::kSs3;
    parameters_.clear();
    overlong_ = false;
    return;
  }
  if (byte == 'P' || byte == ']' || byte == '_') {
    state_ = State::kString;
    bell_ends_string_ = byte == ']';
    return;
  }
  // Esc typed alone, then another key before the timeout (Alt+key sends the same).
  keys->push_back(OneByteKey(kEscByte));
  state_ = State::kGround;
  Ground(byte, keys);
}

void TerminalKeyDecoder::Sequence(unsigned char byte, std::vector<TerminalKey>* keys) {
  if (state_ == State::kLinuxFunction) {
    state_ = State::kGround;
    if (auto key = KeyOfSequence(std::string("\x1b[[") + static_cast<char>(byte))) {
      keys->push_back(*key);
    }
    return;
  }
  if (state_ == State::kCsi && byte == '[' && parameters_.empty()) {
    state_ = State::kLinuxFunction;  // the Linux console's F1-F5: ESC [ [ A .. E
    return;
  }
  // rxvt ends its Shift-modified keys with '$', which is otherwise an intermediate byte.
  bool rxvt_shifted = state_ == State::kCsi && byte == '$' && !parameters_.empty();
  if (IsParameterByte(byte) && !rxvt_shifted) {
    if (parameters_.size() < kLongestParameters) {
      parameters_ += static_cast<char>(byte);
    } else {
      overlong_ = true;
    }
    return;
  }
  bool csi = state_ == State::kCsi;
  state_ = State::kGround;
  if (IsFinalByte(byte) || rxvt_shifted) {
    if (overlong_) return;
    char final = static_cast<char>(byte);
    auto key = csi ? CsiKey(parameters_, final) : Ss3Key(parameters_, final);
    if (key) keys->push_back(*key);
    return;
  }
  // Not part of any sequence: the unfinished one is dropped and the byte stands alone.
  Ground(byte, keys);
}

void TerminalKeyDecoder::Utf8(unsigned char byte, std::vector<TerminalKey>* keys) {
  if ((byte & 0xC0) != 0x80) {
    // Cut short: '?', and the byte is read afresh, as it may be a control or an Esc.
    FinishUtf8(keys);
    Ground(byte, keys);
    return;
  }
  ReadUtf8(byte, keys);
}

void TerminalKeyDecoder::ReadUtf8(unsigned char byte, std::vector<TerminalKey>* keys) {
  std::string cp437;
  utf8_.Feed(byte, &cp437);
  AddCodes(cp437, keys);
  state_ = utf8_.Pending() ? State::kUtf8 : State::kGround;
}

void TerminalKeyDecoder::FinishUtf8(std::vector<TerminalKey>* keys) {
  std::string cp437;
  utf8_.Finish(&cp437);
  AddCodes(cp437, keys);
  state_ = State::kGround;
}

void TerminalKeyDecoder::String(unsigned char byte, std::vector<TerminalKey>* keys) {
  if (state_ == State::kStringEscape && byte == '\\') {
    state_ = State::kGround;
  } else if (byte == kEscByte) {
    state_ = State::kStringEscape;
  } else if ((byte == kBell && bell_ends_string_) || byte == kCancel || byte == kSubstitute) {
    state_ = State::kGround;
  } else if (byte == kCtrlC) {
    // No terminal puts it in a string: it is the student's, and ends the run.
    state_ = State::kGround;
    Ground(byte, keys);
  } else {
    state_ = State::kString;  // an Esc that was not the end is part of the string
  }
}

}  // namespace aula
