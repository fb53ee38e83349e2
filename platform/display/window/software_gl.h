// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a GL implementation draws on the CPU, from the name it gives itself.
#pragma once

#include <string_view>

namespace aula {

// True when GL_RENDERER names a rasteriser that runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader, Windows' basic render driver): scaling the
// screen through it costs more than SDL's own software renderer.
bool NamesSoftwareRasteriser(std::string_view gl_renderer);

}  // namespace aula
