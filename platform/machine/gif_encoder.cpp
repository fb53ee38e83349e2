// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/gif_encoder.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine/machine.h"

namespace aula {

namespace {

constexpr int kPaletteBits = 4;  // 16 colours
constexpr int kColorResolution = 8;
constexpr int kClearCode = 1 << kPaletteBits;
constexpr int kEndCode = kClearCode + 1;
constexpr int kFirstFreeCode = kEndCode + 1;
// The table holds codes up to 4095; when the next free code reaches this, the
// coder sends a clear code instead of taking it, as giflib does.
constexpr int kCodeLimit = 4095;
constexpr int kLargestCode = 4095;
constexpr int kColors = 1 << kPaletteBits;
constexpr size_t kLongestSubBlock = 255;

void AppendWord(std::string* gif, int value) {
  gif->push_back(static_cast<char>(value & 0xff));
  gif->push_back(static_cast<char>((value >> 8) & 0xff));
}

// Codes packed least significant bit first, into sub-blocks of at most 255 bytes.
class CodeWriter {
 public:
  explicit CodeWriter(std::string* gif) : gif_(gif) {}

  void Put(int code, int bits) {
    pending_ |= static_cast<uint32_t>(code) << pending_bits_;
    pending_bits_ += bits;
    while (pending_bits_ >= 8) {
      PutByte(static_cast<unsigned char>(pending_ & 0xff));
      pending_ >>= 8;
      pending_bits_ -= 8;
    }
  }

  // The bits left over, the last sub-block and the empty one that ends the data.
  void Finish() {
    if (pending_bits_ > 0) PutByte(static_cast<unsigned char>(pending_ & 0xff));
    if (!block_.empty()) PutBlock();
    gif_->push_back('\0');
  }

 private:
  void PutByte(unsigned char byte) {
    if (block_.size() == kLongestSubBlock) PutBlock();
    block_.push_back(static_cast<char>(byte));
  }
  void PutBlock() {
    gif_->push_back(static_cast<char>(block_.size()));
    gif_->append(block_);
    block_.clear();
  }

  std::string* gif_;
  std::string block_;
  uint32_t pending_ = 0;
  int pending_bits_ = 0;
};

// The LZW coder in giflib's order of steps: a code is sent at the width in force,
// and the width grows after sending, once the next free code no longer fits.
class LzwCoder {
 public:
  explicit LzwCoder(std::string* gif) : out_(gif), table_(kLargestCode + 1) { Send(kClearCode); }

  void Code(const unsigned char* pixels, size_t count) {
    size_t i = 0;
    if (current_ < 0 && count > 0) current_ = pixels[i++];
    for (; i < count; ++i) {
      const int pixel = pixels[i] & (kColors - 1);
      const int known = table_[static_cast<size_t>(current_)][static_cast<size_t>(pixel)];
      if (known != 0) {
        current_ = known;
        continue;
      }
      Send(current_);
      const int prefix = current_;
      current_ = pixel;
      if (next_code_ >= kCodeLimit) {
        Send(kClearCode);
        Clear();
      } else {
        table_[static_cast<size_t>(prefix)][static_cast<size_t>(pixel)] =
            static_cast<int16_t>(next_code_++);
      }
    }
  }

  void Finish() {
    Send(current_);
    Send(kEndCode);
    out_.Finish();
  }

 private:
  using Row = std::array<int16_t, kColors>;

  void Send(int code) {
    out_.Put(code, bits_);
    if (next_code_ >= 1 << bits_ && code <= kLargestCode) ++bits_;
  }

  void Clear() {
    for (Row& row : table_) row.fill(0);
    next_code_ = kFirstFreeCode;
    bits_ = kPaletteBits + 1;
  }

  CodeWriter out_;
  std::vector<Row> table_;  // the code of the string current_ + pixel; 0 for none
  int current_ = -1;        // the code of the string read so far; -1 before the first pixel
  int next_code_ = kFirstFreeCode;
  int bits_ = kPaletteBits + 1;
};

}  // namespace

void AppendGifHeader(std::string* gif) {
  gif->append("GIF89a");
  AppendWord(gif, kScreenWidth);
  AppendWord(gif, kScreenHeight);
  // A global colour table of 16 entries, 8 bits a primary; background 0; no aspect.
  gif->push_back(static_cast<char>(0x80 | (kColorResolution - 1) << 4 | (kPaletteBits - 1)));
  gif->push_back('\0');
  gif->push_back('\0');
  for (const uint32_t color : kPalette) {
    gif->push_back(static_cast<char>(color >> 16 & 0xff));
    gif->push_back(static_cast<char>(color >> 8 & 0xff));
    gif->push_back(static_cast<char>(color & 0xff));
  }
  // The application extension NETSCAPE2.0: loop count 0, for ever.
  gif->append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
}

size_t AppendGifFrame(std::string* gif, const unsigned char* screen, PixelRect rect, int delay) {
  // The graphics control block: the frame is left in place (disposal 1), no
  // transparent colour, then the delay.
  gif->append("\x21\xf9\x04\x04", 4);
  const size_t delay_at = gif->size();
  AppendWord(gif, delay);
  gif->append("\xff\x00", 2);
  // The image descriptor: no colour table of its own, not interlaced.
  gif->push_back(',');
  AppendWord(gif, rect.left);
  AppendWord(gif, rect.top);
  AppendWord(gif, rect.width);
  AppendWord(gif, rect.height);
  gif->push_back('\0');
  gif->push_back(static_cast<char>(kPaletteBits));  // the LZW minimum code size
  LzwCoder coder(gif);
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    coder.Code(screen + y * kScreenWidth + rect.left, static_cast<size_t>(rect.width));
  }
  coder.Finish();
  return delay_at;
}

void AppendGifTrailer(std::string* gif) { gif->push_back(';'); }

}  // namespace aula
