// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/window/software_gl.h"

#include <gtest/gtest.h>

namespace aula {
namespace {

// Checks which OpenGL renderer strings NamesSoftwareRasteriser takes for drawing on the CPU.
// Neither "Mesa" nor "LLVM" settles it, since both also occur in the names of real cards, and
// "LLVMPIPE" shows that case does not matter. An empty name counts as no software rasteriser, and
// each failure prints the string that caused it.
TEST(SoftwareGl, TellsCpuRasterisersFromGraphicsCards) {
  const struct {
    const char* gl_renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"Microsoft Basic Render Driver", true},
      {"LLVMPIPE (LLVM 17)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
      {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesSoftwareRasteriser(c.gl_renderer), c.software) << c.gl_renderer;
  }
}

}  // namespace
}  // namespace aula
