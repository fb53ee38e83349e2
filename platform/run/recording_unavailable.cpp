// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recordings in a build without giflib: asking for one is a setting this build
// cannot carry out, said before anything is shown.
#include "platform/run/recording.h"

namespace aula {

GifWriter::~GifWriter() {}

Recording::~Recording() {}

static bool Unavailable(std::string* error) {
  *error =
      "this build cannot record (giflib was not found when it was built; install "
      "libgif-dev to have recordings)";
  return false;
}

bool Recording::Open(const std::string&, std::string* error) { return Unavailable(error); }
bool Recording::OpenNumbered(const std::string&, std::string* error) { return Unavailable(error); }
bool Recording::Add(const Machine&, std::string*) { return true; }
bool Recording::Finish(int64_t, std::string*) { return true; }
void Recording::FinishFromSignal() {}

}  // namespace aula
