// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording of the screen as an animated GIF file: a frame each time the picture
// shown changes, with the run's clock for its delay. Frames go to a temporary file
// beside the final one as they come, and the file gets its name only when it is
// whole, so a name never holds half a recording.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/screen_image.h"
#include "platform/machine/machine.h"
#include "platform/run/gif_writer.h"

namespace aula {

class Recording {
 public:
  ~Recording();  // an unfinished file is removed

  // The size at which the recording stops, whole: the frame that reaches it is
  // the last.
  void SetLimit(int64_t bytes) { limit_bytes_ = bytes; }
  // True once after the recording has stopped at its limit, named and whole.
  bool TakeStoppedAtLimit() { return std::exchange(stopped_at_limit_, false); }
  int64_t limit_bytes() const { return limit_bytes_; }

  // A recording to become the file at path (replacing one that is there); false,
  // with the reason, when it cannot be written.
  bool Open(const std::string& path, std::string* error);
  // A recording to become the first free aula-NNN.gif in the folder that prefix
  // starts ("" for the current folder, else ending in "/").
  bool OpenNumbered(const std::string& prefix, std::string* error);
  bool is_open() const { return fd_ >= 0; }
  // The file the recording becomes (after Finish, for a numbered one).
  const std::string& path() const { return path_; }

  // Looks at the screen the machine shows: a frame when it is not the last one.
  // False, with the reason, when the file cannot be written; it is then removed.
  bool Add(const Machine& machine, std::string* error);
  // The last frame lasts until now; the trailer; the file under its name.
  bool Finish(int64_t now_ms, std::string* error);

  // Makes the file whole and named from a signal handler, with what it has so far.
  // Only async-signal-safe calls; the signals are held back while a frame is written.
  void FinishFromSignal();

 private:
  bool OpenTemporary(const std::string& folder, std::string* error);
  bool WriteFrame(PixelRect rect, std::string* error);
  bool WriteDelay(size_t at, int64_t delay, std::string* error);
  bool LastFrameLastsUntil(int64_t now_ms, std::string* error);
  bool Flush(std::string* error);
  bool Failed(const std::string& reason, std::string* error);
  bool NameTheFile(std::string* error);
  void Abandon();

  int fd_ = -1;
  std::string temporary_;
  std::string path_;
  bool numbered_ = false;
  std::string numbered_prefix_;  // the folder and "aula-", for a numbered one
  std::string numbered_name_;    // room for its name, made before any signal can come
  std::unique_ptr<GifWriter> writer_;
  ScreenImage image_;
  std::optional<ImageState> state_;          // of the last frame's machine
  std::vector<unsigned char> shown_, next_;  // the last frame's picture, and the new one
  int frames_ = 0;
  int64_t last_frame_ms_ = 0;
  size_t last_delay_at_ = 0;
  const Clock* clock_ = nullptr;
  int64_t written_ = 0;  // bytes in the file
  int64_t limit_bytes_ = INT64_MAX;
  bool stopped_at_limit_ = false;
};

}  // namespace aula
