// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/raster.h"

namespace aula {
namespace {

// What libpng reads back from a file.
struct Decoded {
  // Set after the last read has succeeded, so any libpng error leaves it false whatever the other
  // fields already hold.
  bool ok = false;
  std::string error;
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, color_type = 0;
  std::vector<png_color> palette;
  std::vector<unsigned char> pixels;
};

// A read position in a file held by the caller; `at` is the offset of the next unread byte.
struct Reader {
  const std::string* file;
  size_t at;
};

void ReadFromString(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  // png_error does not come back: it goes through KeepError and jumps, so the copy below is not
  // reached for a file that is too short.
  if (reader->at + count > reader->file->size()) png_error(png, "read past the end");
  std::memcpy(out, reader->file->data() + reader->at, count);
  reader->at += count;
}

// libpng requires an error handler that never returns. The message is copied into the Decoded
// first, then the jump lands at the setjmp in DecodeInto.
void KeepError(png_structp png, png_const_charp message) {
  static_cast<Decoded*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Decodes with libpng's checks of the zlib checksum and, unless told otherwise,
// of the chunk CRCs. Everything with a destructor lives outside the jumps.
void DecodeInto(const std::string& file, bool check_crc, Decoded& decoded) {
  Reader reader{&file, 0};
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoded, KeepError, IgnoreWarning);
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 when first called and 1 when KeepError jumps back here; that second arrival
  // frees libpng's structures and leaves `ok` false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return;
  }
  png_set_read_fn(png, &reader, ReadFromString);
  // Bad CRCs are then accepted without a warning, in critical and ancillary chunks alike, which
  // leaves the zlib checksum to find the damage.
  if (!check_crc) png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_read_info(png, info);
  decoded.width = png_get_image_width(png, info);
  decoded.height = png_get_image_height(png, info);
  decoded.bit_depth = png_get_bit_depth(png, info);
  decoded.color_type = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int colour_count = 0;
  // The colours belong to `info`, so they are copied before the structures are destroyed.
  if (png_get_PLTE(png, info, &colours, &colour_count) & PNG_INFO_PLTE) {
    decoded.palette.assign(colours, colours + colour_count);
  }
  // One byte a pixel, as an 8-bit palette image has; each row is read straight into its place.
  decoded.pixels.resize(static_cast<size_t>(decoded.width) * decoded.height);
  for (png_uint_32 y = 0; y < decoded.height; ++y) {
    png_read_row(png, decoded.pixels.data() + static_cast<size_t>(y) * decoded.width, nullptr);
  }
  // Reads on to the end of the file, so that a fault after the last row still counts as a failure.
  png_read_end(png, nullptr);
  decoded.ok = true;
  png_destroy_read_struct(&png, &info, nullptr);
}

// Owns the result outside the function that is jumped into, so its string and vectors stay valid
// after an error.
Decoded Decode(const std::string& file, bool check_crc = true) {
  Decoded decoded;
  DecodeInto(file, check_crc, decoded);
  return decoded;
}

// A picture to encode: one colour index a byte, row after row without padding.
struct Image {
  const char* name;
  int width, height;
  std::vector<unsigned char> pixels;
};

// Noise offers few repeats to match; the fixed seed gives the same picture on every run.
Image Noise(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height);
  for (unsigned char& pixel : pixels) pixel = static_cast<unsigned char>(random() % 16);
  return {"noise", width, height, pixels};
}

Image Screen() {
  Framebuffer frame;
  const ClipRect plot_window{64, 96, 576, 432};
  for (int n = 0; n <= 20; ++n) {
    DrawLine(frame, plot_window, 64 + n * 25, 96, 64 + n * 25, 431, 3);
    DrawLine(frame, plot_window, 64, 96 + n * 16, 576, 96 + n * 16, 3);
  }
  DrawCircle(frame, {}, 160, 240, 150, 14);
  DrawText8x8(frame, {}, 64, 24, "Premere un tasto qualsiasi", 7);
  // The pixels are copied out, since `frame` ends with this function.
  return {"screen",
          kScreenWidth,
          kScreenHeight,
          {frame.data(), frame.data() + kScreenWidth * kScreenHeight}};
}

// Rows repeating the row above and long runs of one colour, the cases matched
// from earlier bytes; rows wider than the 32 KiB window cannot be.
Image Stripes(int width, int height) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] = (x / 300 + y / 7) % 16;
  }
  return {"stripes", width, height, pixels};
}

// Sizes run from a single pixel to a row of 33000 bytes, which is over the 32768 of the window, so
// there even an identical row above is out of reach. In the 1000-wide stripes seven equal rows
// follow each other within reach.
std::vector<Image> Images() {
  std::vector<Image> images = {Screen(),         Noise(640, 480, 7), Noise(1, 1, 3),
                               Noise(3, 700, 5), Stripes(1000, 40),  Stripes(33000, 3)};
  images.push_back({"one colour", 640, 480, std::vector<unsigned char>(640 * 480, 15)});
  return images;
}

TEST(PngTest, LibpngReadsBackEveryIndexAndThePalette) {
  for (const Image& image : Images()) {
    SCOPED_TRACE(image.name);
    const Decoded decoded =
        Decode(EncodeIndexedPng(image.pixels.data(), image.width, image.height, kPalette));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.width, static_cast<png_uint_32>(image.width));
    EXPECT_EQ(decoded.height, static_cast<png_uint_32>(image.height));
    EXPECT_EQ(decoded.bit_depth, 8);
    EXPECT_EQ(decoded.color_type, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(decoded.palette.size(), kPalette.size());
    for (size_t index = 0; index < kPalette.size(); ++index) {
      const png_color& colour = decoded.palette[index];
      // Packs the three bytes as 0xRRGGBB, the form of kPalette: 255, 255, 85 becomes 0xFFFF55.
      EXPECT_EQ(static_cast<uint32_t>(colour.red << 16 | colour.green << 8 | colour.blue),
                kPalette[index])
          << index;
    }
    EXPECT_TRUE(decoded.pixels == image.pixels);
  }
}

// A blank screen, 300 KiB of pixels, takes a few KiB.
TEST(PngTest, BlankScreenIsSmall) {
  const std::vector<unsigned char> blank(kScreenWidth * kScreenHeight, 0);
  // Under 4000 bytes for 307200 pixels is less than a byte for every 76, out of reach for an
  // encoder that only stores them.
  EXPECT_LT(EncodeIndexedPng(blank.data(), kScreenWidth, kScreenHeight, kPalette).size(), 4000u);
}

// The decoder above does check the sums the encoder must get right: a damaged
// chunk fails its CRC, and with CRCs ignored a damaged zlib checksum still fails.
TEST(PngTest, DecoderCatchesWrongChecksums) {
  const Image image = Noise(20, 20, 11);
  const std::string good = EncodeIndexedPng(image.pixels.data(), 20, 20, kPalette);
  // The undamaged file must pass first, or the failures below would prove nothing.
  ASSERT_TRUE(Decode(good, false).ok);
  // The file ends with the IDAT CRC (4 bytes) and the IEND chunk (12: length, type and CRC). This
  // is the offset just past the zlib checksum, whose bytes are therefore at adler_end - 4 to
  // adler_end - 1.
  const size_t adler_end = good.size() - 12 - 4;  // before the IDAT CRC and IEND
  const struct {
    const char* what;
    size_t at;
    bool check_crc;
  } damages[] = {{"header", good.find("IHDR") + 12, true},
                 {"palette entry", good.find("PLTE") + 4, true},
                 {"image data", good.find("IDAT") + 30, true},
                 {"zlib checksum", adler_end - 1, false},
                 {"zlib checksum", adler_end - 4, false}};
  for (const auto& damage : damages) {
    std::string bad = good;
    // Flipping one bit always changes the byte and keeps the file's length.
    bad[damage.at] = static_cast<char>(bad[damage.at] ^ 0x10);
    EXPECT_FALSE(Decode(bad, damage.check_crc).ok) << damage.what;
  }
}

// A zero width and a negative height both give an empty string; the single pixel is there just to
// have a valid pointer.
TEST(PngTest, NoFileForAnEmptySize) {
  const unsigned char pixel = 0;
  EXPECT_TRUE(EncodeIndexedPng(&pixel, 0, 5, kPalette).empty());
  EXPECT_TRUE(EncodeIndexedPng(&pixel, 5, -1, kPalette).empty());
}

}  // namespace
}  // namespace aula
