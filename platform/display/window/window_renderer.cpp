// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/window/window_renderer.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

#include "platform/display/window/software_gl.h"

namespace aula {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// True when the window's X server offers direct rendering (DRI3 or DRI2), the only
// way GL reaches a graphics card there. Asked through the libX11 SDL already has
// loaded, so that nothing GL is loaded to find out.
bool XServerRendersDirect(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return true;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
  bool direct = true;
  if (query != nullptr) {
    int opcode = 0, event = 0, error = 0;
    direct = query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
             query(info.info.x11.display, "DRI2", &opcode, &event, &error);
  }
  dlclose(xlib);
  return direct;
#else
  (void)window;
  return true;
#endif
}

// True when the renderer draws through GL on the CPU.
bool RendersThroughSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const unsigned char* name = get_string(kGlRenderer);
  return name != nullptr && NamesSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

// Drawing into the window's own surface: SDL would otherwise back that surface
// with a GL texture, loading the very GL this renderer is chosen to avoid. Hints
// set in the environment still win over these.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, 0);
}

}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (forced != nullptr && SDL_strcasecmp(forced, "software") == 0) {
    return CreateSoftwareRenderer(window);
  }
  if (forced != nullptr && *forced != '\0') return SDL_CreateRenderer(window, -1, 0);
  if (!XServerRendersDirect(window)) return CreateSoftwareRenderer(window);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr || !RendersThroughSoftwareGl(renderer)) return renderer;
  SDL_DestroyRenderer(renderer);
  return CreateSoftwareRenderer(window);
}

}  // namespace aula
