// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/display/file_system.h"
#include "platform/display/path_in_message.h"

namespace aula {

namespace {

std::string CannotWrite(const std::string& path, int error_number) {
  return "cannot write " + PathInMessage(path) + ": " + std::strerror(error_number);
}

// Writes bytes into a new temporary file beside path; its name, or empty with errno set.
std::string WriteTemporary(const std::string& path, std::string_view bytes) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temporary = folder + "." + name + ".XXXXXX";
  const int fd = MakeTemporaryFile(temporary.data());
  if (fd < 0) return "";
  int error_number = WriteAll(fd, bytes.data(), bytes.size()) ? 0 : errno;
  if (close(fd) != 0 && error_number == 0) error_number = errno;
  if (error_number == 0) return temporary;
  unlink(temporary.c_str());
  errno = error_number;
  return "";
}

}  // namespace

bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Looked at before the file is written and again before it is renamed over path:
// what came meanwhile is not replaced either.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
  if (const char* why = WhyNotReplaced(path.c_str())) {
    *error = "cannot write " + PathInMessage(path) + ": " + why;
    return false;
  }
  const std::string temporary = WriteTemporary(path, bytes);
  if (temporary.empty()) {
    *error = CannotWrite(path, errno);
    return false;
  }
  const char* why = WhyNotReplaced(path.c_str());
  if (why == nullptr && RenameOver(temporary.c_str(), path.c_str())) return true;
  const int error_number = errno;
  unlink(temporary.c_str());
  *error = why != nullptr ? "cannot write " + PathInMessage(path) + ": " + why
                          : CannotWrite(path, error_number);
  return false;
}

bool CanWriteWholeFile(const std::string& path, size_t probe_bytes, std::string* error) {
  if (const char* why = WhyNotReplaced(path.c_str())) {
    *error = "cannot write " + PathInMessage(path) + ": " + why;
    return false;
  }
  const std::string temporary = WriteTemporary(path, std::string(probe_bytes, '\0'));
  if (temporary.empty()) {
    *error = CannotWrite(path, errno);
    return false;
  }
  unlink(temporary.c_str());
  return true;
}

namespace {

// PREFIXnnnEXTENSION into name without snprintf, which a signal handler may not
// call; false when it does not fit.
bool NumberedName(const char* prefix, int number, const char* extension, char* name,
                  size_t name_size) {
  const size_t prefix_length = std::strlen(prefix), extension_length = std::strlen(extension);
  if (prefix_length + 3 + extension_length + 1 > name_size) return false;
  std::memcpy(name, prefix, prefix_length);
  char* digits = name + prefix_length;
  digits[0] = static_cast<char>('0' + number / 100);
  digits[1] = static_cast<char>('0' + number / 10 % 10);
  digits[2] = static_cast<char>('0' + number % 10);
  std::memcpy(digits + 3, extension, extension_length + 1);
  return true;
}

}  // namespace

bool MoveToNewNumber(const char* file, const char* prefix, const char* extension, char* name,
                     size_t name_size) {
  // Each name is claimed with O_EXCL, so a file that is there is skipped, never
  // replaced; the whole file then takes the claimed name's place at once. Unlike a
  // hard link, this works on every file system a lesson may write to (a FAT stick).
  for (int number = 1; number <= 999; ++number) {
    if (!NumberedName(prefix, number, extension, name, name_size)) {
      errno = ENAMETOOLONG;
      return false;
    }
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    close(fd);
    if (RenameOver(file, name)) return true;
    const int error_number = errno;
    unlink(name);
    errno = error_number;
    return false;
  }
  errno = EEXIST;
  return false;
}

std::string WriteNewNumberedFile(const std::string& prefix, const std::string& extension,
                                 std::string_view bytes, std::string* error) {
  const std::string first = prefix + "001" + extension;
  const std::string temporary = WriteTemporary(first, bytes);
  if (temporary.empty()) {
    *error = CannotWrite(first, errno);
    return "";
  }
  std::string name(prefix.size() + 3 + extension.size() + 1, '\0');
  if (MoveToNewNumber(temporary.c_str(), prefix.c_str(), extension.c_str(), name.data(),
                      name.size())) {
    name.pop_back();
    return name;
  }
  const int error_number = errno;
  unlink(temporary.c_str());
  *error = error_number == EEXIST ? PathInMessage(first) + " to " +
                                        PathInMessage(prefix + "999" + extension) + " all exist"
                                  : CannotWrite(first, error_number);
  return "";
}

}  // namespace aula
