// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The few file calls that POSIX and Windows spell differently, for the whole-file
// writer, the snapshots and the recordings. Each system has its own file beside
// this one (file_system_posix.cpp, file_system_windows.cpp), chosen by the build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace aula {

// A new file from a mkstemp pattern (ending in XXXXXX, filled in), readable by
// everyone as other files are; its descriptor, or -1 with errno set.
int MakeTemporaryFile(char* pattern);

// Gives the file at from the name to, replacing a file there at once: a reader
// finds the old file or the new one, never neither. False with errno set.
// Allocates nothing, so a signal handler may call it too.
bool RenameOver(const char* from, const char* to);

// Why a file of ours may not take the place of what is at path: a folder, a
// device, a named pipe, a socket or a symbolic link (whose target would be left
// behind), in words for a message; nullptr when nothing is there or a regular
// file is, the only things ever replaced. Allocates nothing, so a signal handler
// may call it too.
const char* WhyNotReplaced(const char* path);

// Makes the folder; true also when it is there already. False with errno set.
bool MakeFolder(const char* path);

// Writes size bytes at offset, and leaves the file's position where it was.
bool WriteAt(int fd, const void* bytes, size_t size, int64_t offset);

}  // namespace aula
