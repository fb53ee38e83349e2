// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/png.h"

#include <algorithm>
#include <string_view>

namespace aula {
namespace {

// Deflate output, packed from the least significant bit of each byte.
class BitWriter {
 public:
  // Sends value's low count bits, lowest first; a count of 0 writes nothing.
  void Put(uint32_t value, int count) {
    for (int bit = 0; bit < count; ++bit) PutBit((value >> bit) & 1);
  }
  // Huffman codes go out from their most significant bit.
  void PutCode(uint32_t code, int length) {
    for (int bit = length - 1; bit >= 0; --bit) PutBit((code >> bit) & 1);
  }
  std::string Finish() {
    // Sends a last, part-filled byte with its unused high bits zero. The bytes are moved out, so
    // the writer is finished after this call.
    if (used_ > 0) bytes_.push_back(static_cast<char>(pending_));
    return std::move(bytes_);
  }

 private:
  void PutBit(uint32_t bit) {
    pending_ |= bit << used_;
    if (++used_ == 8) {
      bytes_.push_back(static_cast<char>(pending_));
      pending_ = 0;
      used_ = 0;
    }
  }
  std::string bytes_;
  uint32_t pending_ = 0;
  int used_ = 0;
};

// The fixed Huffman code of a literal/length symbol (0-287).
void PutSymbol(BitWriter& out, int symbol) {
  // Code lengths differ by range: symbol 65 goes out as 0x71 in 8 bits, symbol 256 as seven zero
  // bits.
  if (symbol < 144) {
    out.PutCode(0x30 + symbol, 8);
  } else if (symbol < 256) {
    out.PutCode(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    out.PutCode(symbol - 256, 7);
  } else {
    out.PutCode(0xC0 + symbol - 280, 8);
  }
}

// The shortest length of each length code; the table below says how many extra bits carry the
// rest. The search in PutMatch needs the bases in ascending order.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                   33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kMaxMatch = 258;
constexpr int kMaxDistance = 32768;

void PutMatch(BitWriter& out, int length, int distance) {
  // Finds the last base not above the length. Length 20 gives index 12 (base 19), so symbol 269 is
  // sent, then the difference 1 in 2 extra bits.
  const int length_code = static_cast<int>(
      std::upper_bound(std::begin(kLengthBase), std::end(kLengthBase), length) - kLengthBase - 1);
  PutSymbol(out, 257 + length_code);
  out.Put(length - kLengthBase[length_code], kLengthExtra[length_code]);
  const int distance_code = static_cast<int>(
      std::upper_bound(std::begin(kDistanceBase), std::end(kDistanceBase), distance) -
      kDistanceBase - 1);
  out.PutCode(distance_code, 5);
  // Distance 641, one row of a 640-pixel screen, has code 18 (base 513): the remaining 128 goes
  // out in 18 / 2 - 1 = 8 bits.
  out.Put(distance - kDistanceBase[distance_code], distance_code < 4 ? 0 : distance_code / 2 - 1);
}

size_t MatchLength(std::string_view data, size_t at, size_t distance) {
  // A distance greater than at would point before the start of the data, as it does for the row
  // above while in the first row.
  if (distance == 0 || distance > at || distance > kMaxDistance) return 0;
  // The match may run past at into the bytes it is itself producing: distance 1 with length 100
  // repeats one byte 100 times. Only the end of the data and kMaxMatch limit it.
  const size_t limit = std::min<size_t>(kMaxMatch, data.size() - at);
  size_t length = 0;
  while (length < limit && data[at + length] == data[at + length - distance]) ++length;
  return length;
}

// One fixed-Huffman block. A screen is mostly runs of one colour and rows like
// the row above, so matches are looked for only at distance 1 and one row back.
std::string Deflate(std::string_view data, size_t row_bytes) {
  BitWriter out;
  out.Put(1, 1);  // the last block
  out.Put(1, 2);  // fixed Huffman codes
  size_t at = 0;
  while (at < data.size()) {
    const size_t run = MatchLength(data, at, 1);
    const size_t above = MatchLength(data, at, row_bytes);
    const size_t length = std::max(run, above);
    // Three is the shortest length that has a code; shorter matches go out as single bytes.
    if (length >= 3) {
      // On a tie the row above is taken. When row_bytes exceeds kMaxDistance, above is 0, so a run
      // of three or more wins and the distance sent is 1.
      PutMatch(out, static_cast<int>(length), above >= run ? static_cast<int>(row_bytes) : 1);
      at += length;
    } else {
      // The cast keeps bytes from 128 up from becoming negative symbols where char is signed.
      PutSymbol(out, static_cast<unsigned char>(data[at]));
      ++at;
    }
  }
  // The end-of-block symbol, needed even when data is empty.
  PutSymbol(out, 256);
  return out.Finish();
}

uint32_t Adler32(std::string_view data) {
  uint32_t a = 1;
  uint32_t b = 0;
  for (unsigned char byte : data) {
    // Reducing at every byte keeps both sums below 65536, so they fit the two halves of the
    // result.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

uint32_t Crc32(std::string_view data) {
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : data) {
    crc ^= byte;
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void AppendChunk(std::string& png, std::string_view type, std::string_view body) {
  // The length counts the body alone, while the checksum covers type and body, hence the joined
  // string.
  AppendBigEndian(png, static_cast<uint32_t>(body.size()));
  std::string typed_body(type);
  typed_body.append(body);
  png.append(typed_body);
  AppendBigEndian(png, Crc32(typed_body));
}

std::string ZlibStream(std::string_view data, size_t row_bytes) {
  std::string stream = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  stream.append(Deflate(data, row_bytes));
  // The checksum is of the uncompressed bytes, not of the Deflate output.
  AppendBigEndian(stream, Adler32(data));
  return stream;
}

}  // namespace

std::string EncodeIndexedPng(const unsigned char* pixels, int width, int height,
                             const std::array<uint32_t, 16>& palette) {
  if (width <= 0 || height <= 0) return {};
  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(width));
  AppendBigEndian(header, static_cast<uint32_t>(height));
  // Given as a list because a string literal would end at its first zero byte.
  header.append({8, 3, 0, 0, 0});  // 8 bits, palette, deflate, adaptive filters, no interlace

  std::string colours;
  for (uint32_t rgb : palette) {
    colours.append(
        {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)});
  }

  // Every row starts with filter type 0: the bytes as they are.
  const size_t row_bytes = static_cast<size_t>(width) + 1;
  std::string scanlines;
  scanlines.reserve(row_bytes * static_cast<size_t>(height));
  // Reads width x height bytes with no gap between rows; an index above 15 would have no entry in
  // the palette written here.
  for (int y = 0; y < height; ++y) {
    scanlines.push_back(0);
    scanlines.append(reinterpret_cast<const char*>(pixels) + static_cast<size_t>(y) * width,
                     static_cast<size_t>(width));
  }

  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "PLTE", colours);
  // row_bytes includes the filter byte, so that distance reaches the same column one row up. The
  // palette chunk has to come before the image data.
  AppendChunk(png, "IDAT", ZlibStream(scanlines, row_bytes));
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace aula
