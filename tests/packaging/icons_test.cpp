// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The icons' PNG sizes are kept in the source beside their SVG drawings, so that
// a build needs no renderer: each must be its drawing rendered at its size.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>

#include "tests/packaging/installed_layout.h"
#include "tests/support/headless_run.h"
#include "tests/support/shell_run.h"

namespace packaging_test {
namespace {

using aula_test::RunShell;
using aula_test::ShellQuoted;
using aula_test::ShellRun;

const std::string kIconFolder = std::string(AULA_SOURCE_DIR) + "/packaging/icons/";

// Width and height from a PNG's header chunk, or 0 x 0 when the file is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  if (!file || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  auto big_endian = [&](int at) {
    return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
           uint32_t{header[at + 2]} << 8 | uint32_t{header[at + 3]};
  };
  return {big_endian(16), big_endian(20)};
}

struct IconCase {
  std::string family;
  int size;
};

void PrintTo(const IconCase& c, std::ostream* out) { *out << c.family << "-" << c.size; }

class IconPng : public testing::TestWithParam<IconCase> {};

TEST_P(IconPng, IsTheDrawingRenderedAtItsSize) {
  const IconCase& c = GetParam();
  std::string png = kIconFolder + "png/" + c.family + "-" + std::to_string(c.size) + ".png";
  EXPECT_EQ(PngSize(png), std::make_pair(uint32_t(c.size), uint32_t(c.size))) << png;

  aula::TestFolder folder;
  std::string rendered = folder.Path("rendered.png");
  std::string size = std::to_string(c.size);
  ShellRun render =
      RunShell("rsvg-convert -w " + size + " -h " + size + " " +
               ShellQuoted(kIconFolder + c.family + ".svg") + " -o " + ShellQuoted(rendered));
  ShellRun compare = RunShell("compare -metric AE -fuzz 2% " + ShellQuoted(png) + " " +
                              ShellQuoted(rendered) + " null:");
  ASSERT_EQ(render.status, 0) << render.output;
  // The number of pixels that differ; packaging/icons/render-png.sh renders them again.
  EXPECT_EQ(compare.output, "0") << png << " is not " << c.family << ".svg at " << size
                                 << " pixels";
}

std::vector<IconCase> AllIcons() {
  std::vector<IconCase> cases;
  std::set<std::string> families;
  for (const ListedProgram& program : InstalledPrograms()) families.insert(IconName(program));
  for (const std::string& family : families) {
    for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) cases.push_back({family, size});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Icons, IconPng, testing::ValuesIn(AllIcons()),
                         [](const testing::TestParamInfo<IconCase>& info) {
                           return info.param.family.substr(5) +
                                  std::to_string(info.param.size);
                         });

}  // namespace
}  // namespace packaging_test
