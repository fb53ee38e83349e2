// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "platform/display/displays.h"
#include "platform/display/line_editor.h"
#include "platform/display/notices.h"
#include "platform/display/save_folder.h"
#include "platform/display/path_in_message.h"
#include "platform/display/whole_file.h"
#include "platform/machine/cp437.h"
#include "platform/machine/exit_status.h"
#include "platform/run/process.h"
#include "platform/run/program_name.h"
#include "platform/run/recording.h"
#include "platform/run/settings.h"
#include "platform/run/snapshots.h"

namespace aula {

namespace {

struct Run {
  std::unique_ptr<Display> display;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<NumberReader> reader;
  GraphicsState graphics;
  Snapshots snapshots;
  Recording recording;        // AULA_RECORD
  Recording asked_recording;  // started and stopped by the student (the window's Shift+PrintScreen)
  std::string data_path;      // AULA_DATA
  bool graphics_available = true;
  int64_t last_show_ms = 0;
  bool ending = false;
};

Run* current_run = nullptr;

// A real display drawn more often than this would only slow the program down.
constexpr int64_t kShowIntervalMs = 16;

void Say(const std::string& line) { std::fprintf(stderr, "aula: %s\n", line.c_str()); }

// The transcript on standard output is what a script reads, so a lost one must
// not pass for a finished run. A reader that has gone away ends the run quietly,
// as it ends other command-line tools.
// 0 when standard output has taken everything written to it; otherwise the
// status the run ends with, said in one line unless the reader has gone.
int OutputFailure() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int error_number = errno;
  const bool reader_gone = OutputReaderGone(error_number);
  std::clearerr(stdout);
  if (reader_gone) return kExitClosedPipe;
  Say(std::string("standard output cannot be written: ") + std::strerror(error_number));
  return kExitOutputFailed;
}

void CheckOutput() {
  if (const int status = OutputFailure()) EndRun(status);
}

// Nothing the programs keep grows with their input, so this is a machine out of
// memory, said in plain words rather than an abort.
void OnOutOfMemory() {
  std::set_new_handler(nullptr);  // a second failure while ending aborts after all
  std::fputs("aula: out of memory\n", stderr);
  EndRun(kExitOutOfMemory);
}

void StartOrStopAskedRecording();

// Ends the run at once when the display has been told to end it; otherwise
// counts the screen as shown, since a display keeps it up to date while it waits.
void AfterWait() {
  if (current_run->machine->quit) EndRun(*current_run->machine->quit);
  if (current_run->machine->recording_asked) {
    current_run->machine->recording_asked = false;
    StartOrStopAskedRecording();
  }
  // Otherwise the first drawing call after a pause would show a half-drawn frame.
  current_run->last_show_ms = current_run->machine->clock.NowMs();
}

// A scripted run whose keys are all taken would otherwise wait for ever.
[[noreturn]] void NoMoreKeys() {
  Say("the program waits for a key, but every key in AULA_KEYS has been taken");
  EndRun(kExitSettings);
}

bool KeyCame(Awaited what, const Machine& machine) {
  const int64_t now = machine.clock.NowMs();
  return what == Awaited::kKey ? machine.keyboard.Pending(now) : machine.keyboard.LinePending(now);
}

// Waits for a key; with a deadline, until then at the latest.
void AwaitKey(Awaited what, std::optional<int64_t> deadline_ms) {
  Machine& machine = *current_run->machine;
  for (;;) {
    if (KeyCame(what, machine)) return;
    if (!current_run->display->HasKeyboard() && !machine.keyboard.ScriptLeft()) NoMoreKeys();
    std::optional<int64_t> until = machine.keyboard.NextDue();
    if (deadline_ms && (!until || *deadline_ms < *until)) until = deadline_ms;
    current_run->display->Wait(machine, until);
    AfterWait();
    if (deadline_ms && machine.clock.NowMs() >= *deadline_ms) return;
  }
}

// The next key typed for a line.
unsigned char NextLineKey() {
  ShowNow();
  Await(Awaited::kLineKey);
  return current_run->machine->keyboard.TakeForLine();
}

// The number readings' lines: typed on the screen, or from the display, echoed
// as the student would have seen them typed.
bool NextInputLine(std::string* line) {
  ShowNow();
  if (current_run->display->TypesLines()) return TypeLine(line);
  bool got = current_run->display->ReadLine(*current_run->machine, line);
  AfterWait();
  if (got) ConsoleWrite(*line);
  return got;
}

// A message that ends the run would go with the display's screen: it is left
// on standard output.
void LeaveTextScreen() {
  std::string dump = TextScreenDump(current_run->machine->text);
  dump.erase(dump.find_last_not_of('\n') + 1);
  std::fputs((dump + "\n").c_str(), stdout);
}

// What a recording that stopped at its limit has become.
std::string StoppedAtLimit(const Recording& recording) {
  return "the recording reached its limit of " + std::to_string(recording.limit_bytes() >> 20) +
         " MB and is saved whole as " + PathInMessage(recording.path());
}

// A recording that cannot be written ends the run: the user asked for the file.
// One the student started ends by itself, with a notice. One that reaches its
// limit is saved whole and the lesson goes on.
void Record() {
  std::string error;
  const Machine& machine = *current_run->machine;
  Recording& recording = current_run->recording;
  if (!recording.Add(machine, &error)) {
    Say("AULA_RECORD: " + error);
    EndRun(kExitSettings);
  }
  if (recording.TakeStoppedAtLimit()) {
    Say("AULA_RECORD: " + StoppedAtLimit(recording) +
        "; the run goes on (AULA_RECORD_LIMIT_MB sets a larger limit)");
  }
  Recording& asked = current_run->asked_recording;
  if (!asked.Add(machine, &error)) {
    current_run->display->Notify(machine, RecordingStoppedNotice(error), false);
  } else if (asked.TakeStoppedAtLimit()) {
    current_run->display->Notify(
        machine, RecordingAtLimitNotice(static_cast<int>(asked.limit_bytes() >> 20), asked.path()),
        false);
  }
}

// Starts the recording the student asked for, or stops it and names its file.
void StartOrStopAskedRecording() {
  Recording& recording = current_run->asked_recording;
  const Machine& machine = *current_run->machine;
  Display& display = *current_run->display;
  std::string error;
  if (!recording.is_open()) {
    std::string folder;
    if (SaveFolder(&folder, &error) && recording.OpenNumbered(folder, &error) &&
        recording.Add(machine, &error)) {
      display.Notify(machine, RecordingNotice(), true);
    } else {
      display.Notify(machine, RecordingNotStartedNotice(error), false);
    }
  } else if (recording.Finish(machine.clock.NowMs(), &error)) {
    display.Notify(machine, RecordingSavedNotice(recording.path()), false);
  } else {
    display.Notify(machine, RecordingNotSavedNotice(error), false);
  }
}

// The screen as the run ends is the recordings' last frame; false when the run's
// own could not be made whole (the student's is kept as far as it can be).
bool FinishRecordings() {
  std::string error;
  const Machine& machine = *current_run->machine;
  if (current_run->asked_recording.Add(machine, &error)) {
    current_run->asked_recording.Finish(machine.clock.NowMs(), &error);
  }
  if (current_run->recording.Add(machine, &error) &&
      current_run->recording.Finish(machine.clock.NowMs(), &error)) {
    return true;
  }
  Say("AULA_RECORD: " + error);
  return false;
}

// False, said in one line, when the snapshot could not be written whole; no
// other is tried then, as the next would fail in the same way.
bool SnapshotWritten() {
  std::string error;
  if (current_run->snapshots.Take(*current_run->machine, &error)) return true;
  Say("AULA_SNAPSHOTS: " + error);
  current_run->snapshots = Snapshots();
  return false;
}

// The run's values written whole at its end, however it ends; false, said in one
// line, when they could not be.
bool DataWritten() {
  if (current_run->data_path.empty()) return true;
  std::string error;
  if (WriteWholeFile(current_run->data_path, current_run->machine->data.Csv(), &error)) return true;
  Say("AULA_DATA: " + error);
  return false;
}

// A probe the size of a small table: an empty file is still written on a full disk.
constexpr size_t kDataProbeBytes = 4096;

}  // namespace

Machine& CurrentMachine() { return *current_run->machine; }
NumberReader& CurrentReader() { return *current_run->reader; }
bool GraphicsAvailable() { return current_run->graphics_available; }
GraphicsState& CurrentGraphics() { return current_run->graphics; }

void ConsoleWrite(std::string_view bytes) {
  current_run->machine->WriteConsole(bytes);
  if (current_run->display->MirrorsOutput()) {
    std::string utf8 = Cp437ToUtf8(bytes);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    CheckOutput();
  }
  ShowIfDue();
}

bool TypeLine(std::string* line) {
  bool got = EditLine(*current_run->machine, NextLineKey, line);
  ShowIfDue();
  return got;
}

// Recorded first, so that what the student has seen is in the recording whenever it stops.
void ShowNow() {
  Record();
  current_run->display->Show(*current_run->machine);
  current_run->last_show_ms = current_run->machine->clock.NowMs();
}

void ShowIfDue() {
  const Clock& clock = current_run->machine->clock;
  if (clock.is_virtual()) return;
  if (clock.NowMs() - current_run->last_show_ms >= kShowIntervalMs) ShowNow();
}

void Await(Awaited what, std::optional<int64_t> deadline_ms) {
  if (what != Awaited::kClock) return AwaitKey(what, deadline_ms);
  Machine& machine = *current_run->machine;
  while (machine.clock.NowMs() < *deadline_ms) {
    current_run->display->Wait(machine, deadline_ms);
    AfterWait();
  }
}

// The recording holds every screen a snapshot holds, so the two tell the same story.
void TakeSnapshot() {
  Record();
  if (!SnapshotWritten()) EndRun(kExitSettings);
}

void EndRun(int status) {
  if (current_run == nullptr || current_run->ending) std::_Exit(status);
  current_run->ending = true;
  if (!SnapshotWritten()) status = kExitSettings;
  if (!FinishRecordings()) status = kExitSettings;
  if (!DataWritten()) status = kExitSettings;
  current_run->display->Close(*current_run->machine, status);
  if (status == kExitGraphicsError && current_run->display->LosesScreenOnClose()) LeaveTextScreen();
  if (current_run->display->MirrorsOutput() && status == kExitNormal) {
    if (const int output = OutputFailure()) status = output;
  } else {
    std::fflush(stdout);
  }
  std::exit(status);
}

bool StartRun(Settings settings, std::string* error) {
  auto run = std::make_unique<Run>();
  if (!settings.snapshot_dir.empty() && !run->snapshots.Open(settings.snapshot_dir, error)) {
    return false;
  }
  if (!settings.record_path.empty() && !run->recording.Open(settings.record_path, error)) {
    *error = "AULA_RECORD: " + *error;
    return false;
  }
  if (!settings.data_path.empty() &&
      !CanWriteWholeFile(settings.data_path, kDataProbeBytes, error)) {
    *error = "AULA_DATA: " + *error;
    return false;
  }
  run->data_path = settings.data_path;
  run->recording.SetLimit(settings.record_limit_bytes);
  run->asked_recording.SetLimit(settings.record_limit_bytes);
  run->graphics_available = settings.graphics;
  // A display used in place of the one asked for is said before it opens.
  OpenedDisplay opened = OpenDisplay(DisplayTable(), settings.screen, Say);
  if (!opened.display) {
    *error = opened.notice;
    return false;
  }
  run->display = std::move(opened.display);
  run->machine = std::make_unique<Machine>(!run->display->HasKeyboard());
  run->machine->keyboard.Script(std::move(settings.keys));
  if (!run->data_path.empty() || run->display->SavesData()) {
    run->machine->data.Keep(ProgramName(), settings.data_format);
  }
  run->reader = std::make_unique<NumberReader>(NextInputLine);
  delete current_run;
  current_run = run.release();  // lives until the process ends
  return true;
}

int RunProgram(EntryRoutine entry) {
  PrepareProcess();
  const char* snapshots = std::getenv("AULA_SNAPSHOTS");
  Settings settings =
      ReadSettings(std::getenv("AULA_SCREEN"), std::getenv("AULA_KEYS"), snapshots,
                   std::getenv("AULA_RECORD"), std::getenv("AULA_DATA"),
                   std::getenv("AULA_DATA_FORMAT"), std::getenv("AULA_RECORD_LIMIT_MB"));
  if (settings.error.empty() && snapshots != nullptr && *snapshots == '\0') {
    settings.error = "AULA_SNAPSHOTS is empty: name a folder to write the snapshots in";
  }
  if (settings.error.empty()) settings.error = DisplaySettingsError(DisplayTable());
  if (settings.error.empty()) settings.error = SaveFolderSettingError();
  std::string error = settings.error;
  if (!error.empty() || !StartRun(std::move(settings), &error)) {
    Say(error);
    return kExitSettings;
  }
  std::set_new_handler(OnOutOfMemory);
  entry();
  EndRun(kExitNormal);
}

}  // namespace aula
