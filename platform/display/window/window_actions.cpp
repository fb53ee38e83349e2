// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/window/window_actions.h"

#include "platform/display/whole_file.h"
#include "platform/display/window/scale_choice.h"
#include "platform/machine/png.h"

namespace aula {

std::string SaveScreenPicture(const ScreenImage& image) {
  std::string error;
  const std::string name = WriteNewNumberedFile(
      "aula-", ".png",
      EncodeIndexedPng(image.pixels.data(), image.width, image.height, image.palette), &error);
  return name.empty() ? "the picture could not be saved: " + error
                      : "the screen is saved as " + name;
}

std::string SaveRunData(const Machine& machine) {
  std::string error;
  const std::string name = WriteNewNumberedFile("aula-", ".csv", machine.data.Csv(), &error);
  return name.empty() ? "i valori non si possono salvare: " + error
                      : "i valori sono salvati in " + name + " (Alt+D)";
}

std::string SwitchScale(ScaleMode* mode) {
  const bool fill = *mode == ScaleMode::kFill;
  *mode = fill ? ScaleMode::kPixelPerfect : ScaleMode::kFill;
  std::string error;
  const std::string notice =
      std::string("scale: ") + (fill ? "pixel perfect" : "fill") + " (Alt+S switches)";
  return SaveScaleChoice(*mode, &error) ? notice : notice + "; not remembered: " + error;
}

}  // namespace aula
