// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// MakeWindowDisplay for the programs: the window display's module, loaded when a
// window is asked for, from lib/aula/modules/ beside the folder of the running program.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/display/window/window_module.h"

namespace aula {
namespace {

// The running program's folder, from the kernel's link to it.
std::string ProgramFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string program(path, static_cast<size_t>(length));
  const size_t slash = program.rfind('/');
  return slash == std::string::npos ? "." : program.substr(0, slash);
}

// Whether the environment names a window system at all: without one the module,
// and SDL2 with it, is not worth loading.
bool WindowSystemNamed() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Why the last try found no window, when the module is to blame.
std::string module_missing;

void SayModuleMissing(const std::string& why) {
  module_missing = "the window display's module cannot be loaded (" + why +
                   "), so no window can be opened";
}

}  // namespace

// A broken installation named as such, in place of "no window system answers".
std::string WhyNoWindow() { return module_missing; }

std::unique_ptr<Display> MakeWindowDisplay() {
  module_missing.clear();
  if (!WindowSystemNamed()) return nullptr;
  const std::string path = ProgramFolder() + "/../lib/aula/modules/aula-window.so";
  // Never closed: the display's code stays in it for the rest of the run.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* error = dlerror();
    SayModuleMissing(error != nullptr ? error : path);
    return nullptr;
  }
  auto make = reinterpret_cast<WindowModuleEntry>(dlsym(module, kWindowModuleEntry));
  if (make == nullptr) {
    SayModuleMissing(path + " has no entry point");
    return nullptr;
  }
  return std::unique_ptr<Display>(make());
}

}  // namespace aula
