// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's "Salva immagine", "Registra" / "Ferma" and "Esporta dati" on the
// module's side: the page asks through Module.aulaPictureAsked, Module.aulaRecording
// and Module.aulaDataAsked, and gets the picture as the snapshot's PNG, the frames
// the canvas showed as changed rectangles of the standard 640 x 480 screen, for
// its GIF encoder, and the run's values so far as the table AULA_DATA writes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/screen_image.h"
#include "platform/machine/machine.h"

namespace aula {

class WebRecording {
 public:
  // Answers the page's requests, with the image the canvas shows; image_changed
  // when the canvas has just been drawn again.
  void Follow(const Machine& machine, const ScreenImage& image, bool image_changed);
  // The run ends: a recording going on is handed to the page as it stands.
  void Stop(const Machine& machine);

 private:
  void SendChange(const ScreenImage& image, int64_t now_ms);

  bool recording_ = false;
  std::vector<unsigned char> shown_, next_;  // the last frame sent, and the new one
  std::vector<unsigned char> rect_pixels_;
};

// The screen as a picture for the page: graphics exactly as a snapshot writes them,
// the text screen as the window's PrintScreen draws it (without the cursor).
std::string PagePicture(const Machine& machine);

}  // namespace aula
