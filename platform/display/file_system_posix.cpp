// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/display/file_system.h"

namespace aula {

int MakeTemporaryFile(char* pattern) {
  const int fd = mkstemp(pattern);
  if (fd < 0) return -1;
  // mkstemp makes it 0600; a snapshot or a picture is read by others too.
  if (fchmod(fd, 0644) != 0) {
    const int error_number = errno;
    close(fd);
    unlink(pattern);
    errno = error_number;
    return -1;
  }
  return fd;
}

bool RenameOver(const char* from, const char* to) { return rename(from, to) == 0; }

const char* WhyNotReplaced(const char* path) {
  struct stat there;
  if (lstat(path, &there) != 0) return nullptr;  // nothing there: the write itself says more
  if (S_ISREG(there.st_mode)) return nullptr;
  if (S_ISDIR(there.st_mode)) return "it is a folder";
  if (S_ISLNK(there.st_mode)) return "it is a symbolic link, and only a regular file is replaced";
  if (S_ISFIFO(there.st_mode)) return "it is a named pipe, and only a regular file is replaced";
  if (S_ISSOCK(there.st_mode)) return "it is a socket, and only a regular file is replaced";
  return "it is a device, and only a regular file is replaced";
}

bool MakeFolder(const char* path) { return mkdir(path, 0777) == 0 || errno == EEXIST; }

bool WriteAt(int fd, const void* bytes, size_t size, int64_t offset) {
  return pwrite(fd, bytes, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

}  // namespace aula
