// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/notices.h"

namespace aula {
namespace {

// A file's name as the class reads it: where it went, when that is not plain.
std::string WhereItWent(const std::string& path) {
  // A path without a slash, such as "foto.gif", says nothing of where the file is, so the current
  // folder is named; "/tmp/foto.gif" is shown as it stands.
  if (path.find('/') == std::string::npos) return path + " (nella cartella corrente)";
  return path;
}

}  // namespace

std::string TitleWithNotice(const std::string& title, const std::string& notice) {
  // An empty notice leaves the bare title, with no separator after it.
  return notice.empty() ? title : title + " - " + notice;
}

std::string ScaleNotice(bool whole_multiples_only) {
  // The argument is the mode now in force; the words in brackets describe the opposite one.
  return whole_multiples_only ? "scala intera: solo multipli interi (Alt+S per riempire la finestra)"
                              : "scala: riempie la finestra (Alt+S per la scala intera)";
}

std::string ScaleNotRemembered(const std::string& notice, const std::string& error) {
  // The scale notice stays in front, so the title still tells which scale is on when storing it
  // failed.
  return notice + "; non ricordata: " + error;
}

std::string PictureSavedNotice(const std::string& path) {
  return "immagine salvata: " + WhereItWent(path);
}

std::string PictureNotSavedNotice(const std::string& error) {
  // The error goes in unaltered, so the caller must pass it in plain ASCII and on one line.
  return "immagine non salvata: " + error;
}

std::string RecordingNotice() { return "registrazione in corso (Maiusc+Stamp per fermarla)"; }

std::string RecordingSavedNotice(const std::string& path) {
  return "registrazione salvata: " + WhereItWent(path);
}

std::string RecordingNotStartedNotice(const std::string& error) {
  return "registrazione non avviata: " + error;
}

std::string RecordingStoppedNotice(const std::string& error) {
  return "registrazione interrotta: " + error;
}

std::string RecordingNotSavedNotice(const std::string& error) {
  return "registrazione non salvata: " + error;
}

std::string RecordingAtLimitNotice(int megabytes, const std::string& path) {
  // The file is kept when the limit stops it, so its place is told as for any save: 64 and "a.gif"
  // give "registrazione fermata al limite di 64 MB e salvata: a.gif (nella cartella corrente)".
  return "registrazione fermata al limite di " + std::to_string(megabytes) +
         " MB e salvata: " + WhereItWent(path);
}

std::string DataSavedNotice(const std::string& path) {
  return "valori salvati: " + WhereItWent(path);
}

std::string DataNotSavedNotice(const std::string& error) { return "valori non salvati: " + error; }

std::string CommaHint() { return "i programmi leggono il punto decimale: 0.001, non 0,001"; }

}  // namespace aula
