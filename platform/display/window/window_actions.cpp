// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/window/window_actions.h"

#include "platform/display/notices.h"
#include "platform/display/save_folder.h"
#include "platform/display/whole_file.h"
#include "platform/display/window/scale_choice.h"
#include "platform/machine/png.h"

namespace aula {

// Carries out the window's own actions and turns each outcome into text for its title. Both savers
// find a folder, then write a new numbered file; failure at either step returns a notice built
// from the error.
std::string SaveScreenPicture(const ScreenImage& image) {
  std::string error, folder;
  if (!SaveFolder(&folder, &error)) return PictureNotSavedNotice(error);
  const std::string name = WriteNewNumberedFile(
      folder + "aula-", ".png",
      EncodeIndexedPng(image.pixels.data(), image.width, image.height, image.palette), &error);
  return name.empty() ? PictureNotSavedNotice(error) : PictureSavedNotice(name);
}

std::string SaveRunData(const Machine& machine) {
  std::string error, folder;
  if (!SaveFolder(&folder, &error)) return DataNotSavedNotice(error);
  // No separator is added, so folder must already end in one or be empty.
  const std::string name =
      WriteNewNumberedFile(folder + "aula-", ".csv", machine.data.Csv(), &error);
  return name.empty() ? DataNotSavedNotice(error) : DataSavedNotice(name);
}

std::string SwitchScale(ScaleMode* mode) {
  // The mode before the switch: true means the new one is kPixelPerfect.
  const bool fill = *mode == ScaleMode::kFill;
  *mode = fill ? ScaleMode::kPixelPerfect : ScaleMode::kFill;
  std::string error;
  const std::string notice = ScaleNotice(fill);
  // A failed save changes only the notice; *mode stays switched for this run.
  return SaveScaleChoice(*mode, &error) ? notice : ScaleNotRemembered(notice, error);
}

std::string HintForTyped(const Machine& machine, std::string_view typed) {
  // Neighbouring digits are not checked: a lone "," counts while typing_line is set.
  const bool comma_in_a_number = machine.typing_line && typed.find(',') != std::string_view::npos;
  return comma_in_a_number ? CommaHint() : "";
}

}  // namespace aula
