// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The SDL renderer the window draws with.
#pragma once

#include <SDL2/SDL.h>

namespace aula {

// SDL's GPU renderer where GL runs on a graphics card, SDL's software renderer
// where it would run on the CPU: an X server without direct rendering (Xvfb, a
// forwarded or remote desktop), or a GL_RENDERER that names a software rasteriser.
// SDL_RENDER_DRIVER, when set, chooses instead. nullptr when none can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

}  // namespace aula
