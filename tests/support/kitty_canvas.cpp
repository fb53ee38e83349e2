// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/kitty_canvas.h"

#include <map>
#include <sstream>

#include "tests/support/program_run.h"

namespace aula_test {

namespace {

// Plays the terminal's side of the kitty graphics protocol, to check what a display sent. Take
// scans the output, follows the cursor, joins the chunks of a graphics command and gives the whole
// command to Run. Run shows an image, overwrites a rectangle of it or hides it, and stores the
// cursor position at which it was placed. Later edits and deletions have an effect on the image
// when they carry its id. Mismatch then compares the resulting pixels with a framebuffer.
std::map<std::string, std::string> Keys(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream fields(text);
  std::string field;
  while (std::getline(fields, field, ',')) {
    size_t equals = field.find('=');
    if (equals != std::string::npos) keys[field.substr(0, equals)] = field.substr(equals + 1);
  }
  return keys;
}

// An absent key counts as 0, so a chunk without "m" is a last chunk, and a part without "x" or "y"
// starts at the edge.
int Number(const std::map<std::string, std::string>& keys, const std::string& key) {
  auto found = keys.find(key);
  return found == keys.end() ? 0 : std::stoi(found->second);
}

bool Base64Decode(const std::string& text, std::string* bytes) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    size_t value = kDigits.find(c);
    if (value == std::string::npos) return false;
    // Six bits come in per digit and a byte leaves once eight are there: "TW" gives 19 and 22,
    // twelve bits 0x4D6, of which the top eight are 0x4D, "M". Old bits shifted out of the group
    // have already been written.
    group = (group << 6) | static_cast<uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes->push_back(static_cast<char>((group >> bits) & 0xFF));
    }
  }
  return true;
}

bool DecodePng(const std::string& base64, std::vector<uint32_t>* rgb, int* width, int* height,
               std::string* error) {
  std::string png;
  std::vector<unsigned char> indices;
  std::vector<uint32_t> palette;
  if (!Base64Decode(base64, &png) ||
      !DecodeIndexedPngBytes(png, &indices, &palette, width, height)) {
    *error = "a payload is not an indexed PNG in base64";
    return false;
  }
  rgb->clear();
  for (unsigned char index : indices) {
    // Checked before the lookup, as an index from the file may exceed its palette.
    if (index >= palette.size()) {
      *error = "a pixel outside the palette";
      return false;
    }
    rgb->push_back(palette[index]);
  }
  return true;
}

}  // namespace

bool KittyCanvas::Take(const std::string& output, std::string* error) {
  std::string keys, payload;
  for (size_t i = 0; i < output.size();) {
    if (output.compare(i, 2, "\x1b[") == 0) {
      size_t end =
          output.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
      if (end == std::string::npos) break;
      if (output[end] == 'H') {
        // Both start at 1 because the parameters may be left out: "H" alone means the top left
        // corner. The sequence counts from 1 and the fields from 0, so "5;10" is stored as 4 and
        // 9.
        int row = 1, column = 1;
        std::sscanf(output.substr(i + 2, end - i - 2).c_str(), "%d;%d", &row, &column);
        cursor_row_ = row - 1;
        cursor_column_ = column - 1;
      }
      i = end + 1;
      continue;
    }
    if (output.compare(i, 3, "\x1b_G") != 0) {
      ++i;
      continue;
    }
    size_t end = output.find("\x1b\\", i);
    if (end == std::string::npos) break;  // the rest is still on its way
    std::string command = output.substr(i + 3, end - i - 3);
    i = end + 2;
    size_t semicolon = command.find(';');
    std::string control = command.substr(0, semicolon);
    std::map<std::string, std::string> chunk_keys = Keys(control);
    // The first chunk's keys describe the whole command; those of later chunks are read just for
    // "m".
    if (keys.empty()) keys = control;
    if (semicolon != std::string::npos) payload += command.substr(semicolon + 1);
    // Looks at this chunk's own "m"; the saved keys still hold the first chunk's value, which
    // would never end the command.
    if (Number(chunk_keys, "m") == 1) continue;
    bool ran = Run(keys, payload, error);
    keys.clear();
    payload.clear();
    if (!ran) return false;
  }
  return true;
}

bool KittyCanvas::Run(const std::string& control, const std::string& payload, std::string* error) {
  std::map<std::string, std::string> keys = Keys(control);
  // A command without "a" becomes "t", which no branch below accepts, so it ends in an error.
  const std::string action = keys.count("a") ? keys["a"] : "t";
  if (action == "q") return true;  // the question the display asks of the terminal
  if (action == "d") {
    // A deletion of another id, or of another kind, changes nothing and still succeeds.
    if (keys["d"] == "I" && keys["i"] == image_id_) shown_ = false;
    return true;
  }
  // Placed after the query and the deletion, which return without looking at a picture.
  if (keys["f"] != "100") {
    *error = "not a PNG: " + control;
    return false;
  }
  if (action == "T") {
    image_id_ = keys["i"];
    column_ = cursor_column_;
    row_ = cursor_row_;
    x_offset_ = Number(keys, "X");
    y_offset_ = Number(keys, "Y");
    shown_ = true;
    return DecodePng(payload, &rgb_, &width_, &height_, error);
  }
  // An edit applies to frame 1 of the image on show; one for another id, or after a deletion,
  // falls through to the error.
  if (action == "f" && keys["r"] == "1" && keys["i"] == image_id_ && shown_) {
    std::vector<uint32_t> part;
    int width = 0, height = 0;
    if (!DecodePng(payload, &part, &width, &height, error)) return false;
    int left = Number(keys, "x"), top = Number(keys, "y");
    // Tested before any pixel is written: a part too wide would spill into the next row, one too
    // tall past the end of rgb_.
    if (left + width > width_ || top + height > height_) {
      *error = "a part beyond the image: " + control;
      return false;
    }
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) rgb_[(top + y) * width_ + left + x] = part[y * width + x];
    }
    return true;
  }
  *error = "an unexpected command: " + control;
  return false;
}

std::string KittyCanvas::Mismatch(const aula::Framebuffer& frame, int background, int scale) const {
  if (!shown_) return "no image shown";
  // The size comes first, so that the loops below stay inside both the image and the frame.
  if (width_ != aula::kScreenWidth * scale || height_ != aula::kScreenHeight * scale) {
    return "an image of " + std::to_string(width_) + " x " + std::to_string(height_);
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Each frame pixel covers a square of scale x scale: at scale 2, image columns 6 and 7 both
      // compare with frame column 3.
      int index = frame.At(x / scale, y / scale);
      // Index 0 shows the background colour, so it is looked up through the background; the other
      // indices go to the palette directly.
      uint32_t want = aula::kPalette[index == 0 ? aula::ColorIndex(background) : index];
      if (rgb_[y * width_ + x] != want) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return "";
}

}  // namespace aula_test
