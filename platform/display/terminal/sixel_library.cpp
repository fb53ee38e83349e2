// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/sixel_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace aula {
namespace {

// Every call found, or nullptr.
const SixelLibrary* Load() {
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call. The handle is not
  // closed after success, as the pointers in calls need the library to stay loaded.
  void* library = dlopen(AULA_SIXEL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static SixelLibrary calls;
  bool all_found = true;
  auto find = [&](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
    // One missing name makes the whole library count as absent, so callers need not test single
    // calls.
    all_found = all_found && call != nullptr;
  };
  find(calls.dither_new, "sixel_dither_new");
  find(calls.dither_set_palette, "sixel_dither_set_palette");
  find(calls.dither_set_pixelformat, "sixel_dither_set_pixelformat");
  find(calls.dither_unref, "sixel_dither_unref");
  find(calls.output_new, "sixel_output_new");
  find(calls.output_unref, "sixel_output_unref");
  find(calls.encode, "sixel_encode");
  return all_found ? &calls : nullptr;
}

}  // namespace

const SixelLibrary* OpenSixelLibrary() {
  // The static is initialised once, so a failed load is remembered too and not retried.
  static const SixelLibrary* library = Load();
  return library;
}

}  // namespace aula
