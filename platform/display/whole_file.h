// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Files written whole or not at all: a full disk or a folder that goes away never
// leaves a cut file under the name a reader looks for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace aula {

// Writes every byte to an open file, again after an interruption; false with errno
// set (ENOSPC when the file takes no more). Allocates nothing, so a signal handler
// may call it too.
bool WriteAll(int fd, const char* bytes, size_t size);

// Writes bytes to path through a temporary file in the same folder, renamed over
// path once every byte is written. False with *error ("cannot write PATH: reason")
// otherwise, and then nothing new is left behind.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error);

// Whether path could be written whole now, before anything is written to it: a
// file there is a regular one, and a temporary file of probe_bytes can be made
// beside it (an empty one is made even on a full disk). Nothing is left behind.
// False with *error ("cannot write PATH: reason") otherwise.
bool CanWriteWholeFile(const std::string& path, size_t probe_bytes, std::string* error);

// Moves a whole file to the first of PREFIX001EXT to PREFIX999EXT that does not
// exist yet, never over a file that is there, and puts that name in name. Allocates
// nothing, so a signal handler may call it too. False with errno set (EEXIST when
// every name is taken); the file then stays where it was.
bool MoveToNewNumber(const char* file, const char* prefix, const char* extension, char* name,
                     size_t name_size);

// Writes bytes whole as the first of PREFIX001EXT to PREFIX999EXT that does not
// exist yet, never over a file that is there. The name written, or empty with *error.
std::string WriteNewNumberedFile(const std::string& prefix, const std::string& extension,
                                 std::string_view bytes, std::string* error);

}  // namespace aula
