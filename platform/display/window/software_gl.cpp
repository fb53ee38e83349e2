// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/window/software_gl.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace aula {

// Searches a lowercased copy of the renderer's name for known CPU rasterisers.
bool NamesSoftwareRasteriser(std::string_view gl_renderer) {
  std::string name(gl_renderer);
  // The names below are lower case, so the copy must be too; unsigned char keeps tolower defined
  // for bytes above 127.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                 "swiftshader", "microsoft basic render", "lavapipe"}) {
    // A match anywhere counts: "Mesa LLVMpipe" matches at 5.
    if (name.find(rasteriser) != std::string::npos) return true;
  }
  return false;
}

}  // namespace aula
