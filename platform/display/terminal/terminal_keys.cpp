#include "platform/display/terminal/terminal_keys.h"

#include <array>
#include <optional>

#include "platform/display/terminal/terminal_numbers.h"

namespace aula {

namespace {

constexpr unsigned char kEscByte = 0x1B;
constexpr unsigned char kCtrlC = 0x03;
constexpr unsigned char kDel = 0x7F;
constexpr unsigned char kBell = 0x07;
// CAN and SUB cancel a string, as on a VT terminal.
constexpr unsigned char kCancel = 0x18;
constexpr unsigned char kSubstitute = 0x1A;
// No key sequence we know is longer; past this the sequence is surely not a key.
constexpr size_t kLongestParameters = 16;

struct LetterKey {
  char final;
  unsigned char scan;
};

// The letters that end a cursor or F1-F4 sequence, after ESC [ or ESC O.
constexpr std::array<LetterKey, 10> kLetterKeys = {{{'A', kScanUp},
                                                    {'B', kScanDown},
                                                    {'C', kScanRight},
                                                    {'D', kScanLeft},
                                                    {'H', kScanHome},
                                                    {'F', kScanEnd},
                                                    {'P', ScanOfFunctionKey(1)},
                                                    {'Q', ScanOfFunctionKey(2)},
                                                    {'R', ScanOfFunctionKey(3)},
                                                    {'S', ScanOfFunctionKey(4)}}};

struct NumberedKey {
  int number;
  unsigned char scan;
};

// ESC [ n ~ : VT220, xterm, the Linux console, rxvt (7 and 8 are its Home and End).
constexpr std::array<NumberedKey, 20> kNumberedKeys = {{{1, kScanHome},
                                                        {2, kScanIns},
                                                        {3, kScanDel},
                                                        {4, kScanEnd},
                                                        {5, kScanPgUp},
                                                        {6, kScanPgDn},
                                                        {7, kScanHome},
                                                        {8, kScanEnd},
                                                        {11, ScanOfFunctionKey(1)},
                                                        {12, ScanOfFunctionKey(2)},
                                                        {13, ScanOfFunctionKey(3)},
                                                        {14, ScanOfFunctionKey(4)},
                                                        {15, ScanOfFunctionKey(5)},
                                                        {17, ScanOfFunctionKey(6)},
                                                        {18, ScanOfFunctionKey(7)},
                                                        {19, ScanOfFunctionKey(8)},
                                                        {20, ScanOfFunctionKey(9)},
                                                        {21, ScanOfFunctionKey(10)},
                                                        {23, ScanOfFunctionKey(11)},
                                                        {24, ScanOfFunctionKey(12)}}};

// The keypad in application mode (ESC O then a letter) types these characters.
constexpr std::string_view kKeypadFinals = "MjklmnopqrstuvwxyX";
constexpr std::string_view kKeypadCodes = "\r*+,-./0123456789=";

TerminalKey Code(unsigned char code) { return {TerminalKey::Action::kPress, PcKey::Code(code)}; }
TerminalKey TwoCodes(unsigned char scan) {
  return {TerminalKey::Action::kPress, PcKey::Scan(scan)};
}

std::optional<unsigned char> LetterScan(char final) {
  for (const LetterKey& key : kLetterKeys) {
    if (key.final == final) return key.scan;
  }
  return std::nullopt;
}

// ESC [ letter, or ESC [ 1 ; modifiers letter (the same key with Shift, Ctrl, Alt).
// Modifiers 1 mean none and no keyboard sends them; "1;1R" is a cursor report.
std::optional<unsigned char> CsiLetterKey(std::string_view parameters, char final) {
  if (!parameters.empty()) {
    auto numbers = ParameterNumbers(parameters);
    if (!numbers || numbers->size() != 2 || (*numbers)[0] != 1 || (*numbers)[1] < 2) {
      return std::nullopt;
    }
  }
  return LetterScan(final);
}

// ESC [ n ~, with optional ; modifiers; rxvt ends modified keys with $ ^ @ instead.
std::optional<unsigned char> CsiNumberedKey(std::string_view parameters) {
  auto numbers = ParameterNumbers(parameters);
  if (!numbers || numbers->size() > 2) return std::nullopt;
  for (const NumberedKey& key : kNumberedKeys) {
    if (key.number == (*numbers)[0]) return key.scan;
  }
  return std::nullopt;
}

std::optional<TerminalKey> CsiKey(std::string_view parameters, char final) {
  std::optional<unsigned char> scan;
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    scan = CsiNumberedKey(parameters);
  } else {
    scan = CsiLetterKey(parameters, final);
  }
  if (!scan) return std::nullopt;
  return TwoCodes(*scan);
}

// ESC O letter; older xterms put the modifiers in between (ESC O 5 P).
std::optional<TerminalKey> Ss3Key(std::string_view parameters, char final) {
  if (!ParameterNumbers(parameters)) return std::nullopt;
  if (auto scan = LetterScan(final)) return TwoCodes(*scan);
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
  if (state_ == State::kEscape) keys->push_back(Code(kKeyEsc));
  if (state_ == State::kUtf8) FinishUtf8(keys);
  state_ = State::kGround;
}

void TerminalKeyDecoder::Ground(unsigned char byte, std::vector<TerminalKey>* keys) {
  if (byte == kEscByte) {
    state_ = State::kEscape;
  } else if (byte == kCtrlC) {
    keys->push_back({TerminalKey::Action::kInterrupt, {}});
  } else if (byte == kDel || byte == '\b') {
    keys->push_back(Code(kKeyBackspace));
  } else if (byte == '\r' || byte == '\n') {
    keys->push_back(Code(kKeyEnter));
  } else if (byte == 0) {
    // Ctrl-Space: a lone 0 would pass for the first of two codes.
  } else if (byte < 0x80) {
    keys->push_back(Code(byte));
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
  keys->push_back(Code(kKeyEsc));
  state_ = State::kGround;
  Ground(byte, keys);
}

void TerminalKeyDecoder::Sequence(unsigned char byte, std::vector<TerminalKey>* keys) {
  if (state_ == State::kLinuxFunction) {
    state_ = State::kGround;
    if (byte >= 'A' && byte <= 'E') keys->push_back(TwoCodes(ScanOfFunctionKey(byte - 'A' + 1)));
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
