// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Names are passed to Windows as they come (the narrow "A" calls): in the process's
// code page, which the programs' manifest makes UTF-8, as the C library's open
// and getenv use it too.
#include <direct.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "platform/display/file_system.h"

namespace aula {

namespace {

// The C library's errno for what Windows said went wrong, for the messages.
int ErrnoFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return EIO;
  }
}

}  // namespace

// mingw's mkstemp opens the file in binary mode; Windows has no modes to widen.
int MakeTemporaryFile(char* pattern) { return mkstemp(pattern); }

// rename() on Windows refuses a name that is taken; MoveFileEx replaces the file
// there in one step on the same volume.
bool RenameOver(const char* from, const char* to) {
  if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING)) return true;
  errno = ErrnoFor(GetLastError());
  return false;
}

// Windows's devices (NUL, CON, COM1 ...) answer to a name in any folder.
const char* WhyNotReplaced(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return nullptr;  // nothing there
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "it is a folder";
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    return "it is a symbolic link, and only a regular file is replaced";
  }
  if (attributes & FILE_ATTRIBUTE_DEVICE)
    return "it is a device, and only a regular file is replaced";
  HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  const DWORD type = GetFileType(file);
  CloseHandle(file);
  return type == FILE_TYPE_DISK ? nullptr : "it is a device, and only a regular file is replaced";
}

bool MakeFolder(const char* path) { return _mkdir(path) == 0 || errno == EEXIST; }

// Windows has no pwrite: the position is moved there and back, which is the same
// for the one thread that writes the file (the control handler waits for it).
bool WriteAt(int fd, const void* bytes, size_t size, int64_t offset) {
  const int64_t position = _lseeki64(fd, 0, SEEK_CUR);
  if (position < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) return false;
  const bool written = _write(fd, bytes, static_cast<unsigned>(size)) == static_cast<int>(size);
  return _lseeki64(fd, position, SEEK_SET) >= 0 && written;
}

}  // namespace aula
