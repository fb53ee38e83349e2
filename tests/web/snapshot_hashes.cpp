// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web page's canvas must hold for each snapshot of a headless run:
// the snapshot drawn through the same screen image as the displays (the text
// screen without its cursor), as R, G, B, 255 bytes, hashed with 32-bit FNV-1a.
// Prints one line a snapshot: NAME WIDTH HEIGHT HASH (hexadecimal).
//   web_snapshot_hashes DIR
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display/screen_image.h"
#include "platform/machine/cp437.h"
#include "tests/support/program_run.h"

namespace {

uint32_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint32_t hash = 2166136261u;
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

// A row of a text snapshot (UTF-8) back as code page 437 bytes.
std::vector<unsigned char> Cp437Row(const std::string& utf8) {
  std::string cp437 = aula::Utf8ToCp437(utf8);
  return std::vector<unsigned char>(cp437.begin(), cp437.end());
}

// The text screen a text snapshot shows; false when it cannot be rebuilt.
bool LoadTextScreen(const std::string& path, aula::Machine* machine) {
  std::ifstream file(path, std::ios::binary);
  std::string line;
  for (int row = 1; row <= aula::kTextRows && std::getline(file, line); ++row) {
    const std::vector<unsigned char> cells = Cp437Row(line);
    if (cells.size() > aula::kTextColumns) return false;
    // The last cell of the screen cannot be written without scrolling.
    if (row == aula::kTextRows && cells.size() == aula::kTextColumns) return false;
    machine->text.MoveCursor(1, row);
    for (unsigned char cell : cells) machine->text.Write(cell);
  }
  return true;
}

bool LoadGraphicsScreen(const std::string& path, aula::Machine* machine) {
  int width = 0;
  int height = 0;
  const std::vector<unsigned char> pixels = aula_test::ReadIndexedPng(path, &width, &height);
  if (width != aula::kScreenWidth || height != aula::kScreenHeight) return false;
  std::copy(pixels.begin(), pixels.end(), machine->frame.data());
  machine->mode = aula::ScreenMode::kGraphics;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web_snapshot_hashes DIR\n");
    return 2;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    aula::Machine machine(true);
    const bool text = file.extension() == ".txt";
    if (!(text ? LoadTextScreen(file, &machine) : LoadGraphicsScreen(file, &machine))) {
      std::fprintf(stderr, "web_snapshot_hashes: cannot rebuild the screen of %s\n", file.c_str());
      return 1;
    }
    aula::ScreenImage image;
    aula::RenderScreen(machine, false, &image);
    std::vector<uint8_t> rgba(image.pixels.size() * 4);
    aula::ToRgba(image, rgba.data());
    std::printf("%s %d %d %08x\n", file.filename().c_str(), image.width, image.height, Fnv1a(rgba));
  }
  return 0;
}
