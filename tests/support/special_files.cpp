// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/special_files.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace aula_test {

// Makes files of the special kinds and checks later that they are still what was made.
// SpecialFiles() lists the kinds a test can go through, MakeSpecialFile() creates one at a path,
// and IsStill() looks at the path itself and compares type, device number or link target. The same
// target must be given to the last two for a symbolic link.
std::vector<SpecialFile> SpecialFiles() {
  std::vector<SpecialFile> files = {{"a named pipe", SpecialKind::kFifo},
                                    {"a socket", SpecialKind::kSocket},
                                    {"a symbolic link", SpecialKind::kSymbolicLink}};
  if (geteuid() == 0) files.push_back({"a device", SpecialKind::kDevice});
  return files;
}

bool MakeSpecialFile(SpecialKind kind, const std::string& path, const std::string& target) {
  switch (kind) {
    case SpecialKind::kFifo:
      return mkfifo(path.c_str(), 0644) == 0;
    case SpecialKind::kDevice:  // the same device as /dev/full
      return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    case SpecialKind::kSymbolicLink:
      return symlink(target.c_str(), path.c_str()) == 0;
    case SpecialKind::kSocket: {
      // A socket's name has room for 107 bytes: the folder is named through a
      // descriptor of its own, whatever its length.
      const size_t slash = path.rfind('/');
      // The slash stays in the folder's name, so that /s gives / and not an empty name; a bare
      // name is looked for in the current folder.
      const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
      const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (folder_fd < 0) return false;
      // With descriptor 5 and a path ending in /s this is /proc/self/fd/5/s. The descriptor must
      // stay open until bind has used the name.
      const std::string name = "/proc/self/fd/" + std::to_string(folder_fd) + "/" +
                               path.substr(slash == std::string::npos ? 0 : slash + 1);
      sockaddr_un address = {};
      address.sun_family = AF_UNIX;
      bool bound = false;
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      // The comparison is strict because the copy below takes the closing zero byte along.
      if (fd >= 0 && name.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
        bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      }
      if (fd >= 0) close(fd);  // the socket's file stays
      close(folder_fd);
      return bound;
    }
  }
  return false;
}

bool IsStill(SpecialKind kind, const std::string& path, const std::string& target,
             const std::string& target_contents) {
  struct stat there;
  // lstat looks at the link itself; stat would follow it and report the target's type.
  if (lstat(path.c_str(), &there) != 0) return false;
  switch (kind) {
    case SpecialKind::kFifo:
      return S_ISFIFO(there.st_mode);
    case SpecialKind::kDevice:
      // The type alone would let another character device pass, so the device number made above is
      // compared too.
      return S_ISCHR(there.st_mode) && there.st_rdev == makedev(1, 7);
    case SpecialKind::kSocket:
      return S_ISSOCK(there.st_mode);
    case SpecialKind::kSymbolicLink: {
      char points_at[4096];
      // readlink writes no closing zero byte, so the string is built from the length it returns.
      const ssize_t length = readlink(path.c_str(), points_at, sizeof points_at);
      if (!S_ISLNK(there.st_mode) || length < 0 ||
          std::string(points_at, static_cast<size_t>(length)) != target) {
        return false;
      }
      // Reading the target shows whether something was written through the link while the link
      // itself stayed. A target that cannot be opened reads as empty.
      std::ifstream file(target, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(file), {}) == target_contents;
    }
  }
  return false;
}

}  // namespace aula_test
