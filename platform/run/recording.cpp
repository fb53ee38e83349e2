// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/recording.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/display/file_system.h"
#include "platform/display/path_in_message.h"
#include "platform/display/whole_file.h"
#include "platform/run/recording_signals.h"

namespace aula {
namespace {

// "a.gif" gives ".", "/a.gif" gives "/" and "out/a.gif" gives "out". The temporary file goes there
// because a rename cannot cross file systems.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Low byte first, as GIF stores it: a delay of 300 (0x012C) is written as 2C 01. It allocates
// nothing, since FinishFromSignal uses it too.
bool WriteDelayBytes(int fd, size_t at, int delay) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(delay),
                                  static_cast<unsigned char>(delay >> 8)};
  return WriteAt(fd, bytes, 2, static_cast<int64_t>(at));
}

}  // namespace

Recording::~Recording() { Abandon(); }

bool Recording::OpenTemporary(const std::string& folder, std::string* error) {
  std::string pattern = folder + "/.aula-recording-XXXXXX";
  fd_ = MakeTemporaryFile(pattern.data());
  if (fd_ < 0) return Failed(std::strerror(errno), error);
  // Kept only once the file exists; from here Abandon removes it.
  temporary_ = pattern;
  writer_ = std::make_unique<GifWriter>();
  state_.reset();
  frames_ = 0;
  written_ = 0;
  shown_.assign(kScreenWidth * kScreenHeight, 0);
  next_.assign(kScreenWidth * kScreenHeight, 0);
  // Writes the header the GifWriter constructor made, so the offsets AddFrame returns are also
  // offsets in the file.
  return Flush(error);
}

bool Recording::Open(const std::string& path, std::string* error) {
  if (const char* why = WhyNotReplaced(path.c_str())) {
    *error = "cannot write the file " + PathInMessage(path) + ": " + why;
    return false;
  }
  path_ = path;
  numbered_ = false;
  return OpenTemporary(FolderOf(path), error);
}

bool Recording::OpenNumbered(const std::string& prefix, std::string* error) {
  numbered_prefix_ = prefix + "aula-";
  // Seven characters for "NNN.gif" and one for the closing null.
  numbered_name_.assign(numbered_prefix_.size() + 8, '\0');
  path_ = numbered_prefix_ + "NNN.gif";
  numbered_ = true;
  // The prefix loses its final slash: "out/" gives "out", and "/" gives an empty folder, which
  // OpenTemporary's own slash turns back into the root.
  return OpenTemporary(prefix.empty() ? "." : prefix.substr(0, prefix.size() - 1), error);
}

bool Recording::Add(const Machine& machine, std::string* error) {
  if (!is_open()) return true;
  // The cursor is drawn steadily: its blinking would only add frames.
  ImageState state = ImageStateOf(machine);
  state.cursor_lit = true;
  // An equal state is dropped before the costly drawing; a changed one can still give the same
  // pixels, which the empty rectangle below catches.
  if (state_ && *state_ == state) return true;
  state_ = state;
  RenderScreen(machine, true, &image_);
  ToStandardScreen(image_, next_.data());
  const PixelRect rect =
      frames_ == 0 ? PixelRect{0, 0, kScreenWidth, kScreenHeight}
                   : ChangedRect(shown_.data(), next_.data(), kScreenWidth, kScreenHeight);
  if (rect.empty()) return true;
  const int64_t now = machine.clock.NowMs();
  // Set before the recording is watched, because FinishFromSignal reads the time through it.
  clock_ = &machine.clock;
  WatchSignalsFor(this);
  SignalsHeldBack hold;
  if (!is_open()) return true;  // a signal finished the file while the frame was drawn
  // Must come before the swap: the frames that carry a long delay are drawn from shown_, which has
  // to hold the old picture still.
  if (frames_ > 0 && !LastFrameLastsUntil(now, error)) return false;
  shown_.swap(next_);
  last_frame_ms_ = now;
  if (!WriteFrame(rect, error)) return false;
  if (written_ < limit_bytes_) return true;
  // At the limit: the file is made whole and named now, and the run goes on.
  if (!Finish(now, error)) return false;
  stopped_at_limit_ = true;
  return true;
}

bool Recording::WriteFrame(PixelRect rect, std::string* error) {
  // The delay of 0 holds the place until the next frame, Finish or a signal tells how long this
  // one was shown.
  last_delay_at_ = writer_->AddFrame(shown_.data(), rect, 0);
  ++frames_;
  return Flush(error);
}

// The last frame's delay, now that it is known; repeated 1 x 1 frames carry what
// one frame cannot.
bool Recording::LastFrameLastsUntil(int64_t now_ms, std::string* error) {
  const std::vector<int> parts = SplitDelay(FrameDelay(last_frame_ms_, now_ms));
  // Written over the two bytes already in the file; the parts after the first are appended as new
  // frames.
  if (!WriteDelay(last_delay_at_, parts[0], error)) return false;
  for (size_t i = 1; i < parts.size(); ++i) {
    // The pixel repeats what is already on screen, so only time passes. Its delay is final, so its
    // offset is not kept.
    writer_->AddFrame(shown_.data(), {0, 0, 1, 1}, parts[i]);
    if (!Flush(error)) return false;
  }
  return true;
}

bool Recording::WriteDelay(size_t at, int64_t delay, std::string* error) {
  if (WriteDelayBytes(fd_, at, static_cast<int>(delay))) return true;
  return Failed(std::strerror(errno), error);
}

bool Recording::Flush(std::string* error) {
  const std::string bytes = writer_->TakeBytes();
  if (!writer_->ok()) return Failed("the picture could not be encoded", error);
  if (!WriteAll(fd_, bytes.data(), bytes.size())) return Failed(std::strerror(errno), error);
  written_ += static_cast<int64_t>(bytes.size());
  return true;
}

// Does nothing when the file is already closed, so a call after the limit or a signal succeeds.
// The hold lasts until the file has its name.
bool Recording::Finish(int64_t now_ms, std::string* error) {
  // Held back before the look: a signal in between would finish the file under us.
  SignalsHeldBack hold;
  if (!is_open()) return true;
  if (frames_ > 0 && !LastFrameLastsUntil(now_ms, error)) return false;
  writer_->End();
  if (!Flush(error)) return false;
  if (close(fd_) != 0) {
    // Cleared before Failed, whose Abandon would otherwise close the same descriptor again.
    fd_ = -1;
    return Failed(std::strerror(errno), error);
  }
  fd_ = -1;
  return NameTheFile(error);
}

bool Recording::NameTheFile(std::string* error) {
  bool named = false;
  if (numbered_) {
    named = MoveToNewNumber(temporary_.c_str(), numbered_prefix_.c_str(), ".gif",
                            numbered_name_.data(), numbered_name_.size());
    // MoveToNewNumber has put the name it chose in the buffer; path_ held the "NNN" pattern until
    // now.
    if (named) path_ = numbered_name_.c_str();
  } else if (const char* why = WhyNotReplaced(path_.c_str())) {
    return Failed(why, error);  // it came there during the run
  } else {
    named = RenameOver(temporary_.c_str(), path_.c_str());
  }
  if (!named) {
    const std::string reason =
        errno == EEXIST ? PathInMessage(numbered_prefix_ + "001.gif") + " to " +
                              PathInMessage(numbered_prefix_ + "999.gif") + " all exist"
                        : std::strerror(errno);
    return Failed(reason, error);
  }
  // The temporary name is gone after the move, so Abandon, run again by the destructor, has
  // nothing to remove.
  temporary_.clear();
  StopWatchingSignalsFor(this);
  return true;
}

// Works only with what was prepared earlier: the open descriptor, the delay's offset and the name
// buffer. The writer is not asked for the trailer, since its bytes go through a growing string.
void Recording::FinishFromSignal() {
  if (fd_ < 0 || writer_ == nullptr) return;
  if (frames_ > 0 && clock_ != nullptr) {
    // No room for the frames a longer delay needs (and no allocating here): the longest one.
    const int64_t delay = FrameDelay(last_frame_ms_, clock_->NowMs());
    WriteDelayBytes(fd_, last_delay_at_,
                    static_cast<int>(std::min<int64_t>(delay, kLongestFrameDelay)));
  }
  // The one byte that ends a GIF.
  const char trailer = ';';
  WriteAll(fd_, &trailer, 1);
  close(fd_);
  // Marks the recording closed, so a later Add or Finish returns true without writing.
  fd_ = -1;
  if (numbered_) {
    MoveToNewNumber(temporary_.c_str(), numbered_prefix_.c_str(), ".gif", numbered_name_.data(),
                    numbered_name_.size());
  } else if (WhyNotReplaced(path_.c_str()) == nullptr) {
    RenameOver(temporary_.c_str(), path_.c_str());
  }
}

// The reason is already text when Abandon runs, so its close and unlink cannot disturb the errno
// it came from.
bool Recording::Failed(const std::string& reason, std::string* error) {
  *error = "cannot write the file " + PathInMessage(path_) + ": " + reason;
  Abandon();
  return false;
}

void Recording::Abandon() {
  // Comes first, so that no handler finds the recording half taken down. The whole method may run
  // twice, after a failure and again in the destructor.
  StopWatchingSignalsFor(this);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
  writer_.reset();
}

}  // namespace aula
