// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "platform/machine/exit_status.h"
#include "platform/run/process.h"

namespace aula {

namespace {

// Called first of all handlers is the last one set: a display's or a recording's
// handler sees the event before this one ends the process, as a signal would end
// it on Linux, with no buffers flushed and no destructors run.
BOOL WINAPI EndOnControl(DWORD event) {
  const bool closed = event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT ||
                      event == CTRL_SHUTDOWN_EVENT;
  TerminateProcess(GetCurrentProcess(), closed ? kExitHangUp : kExitInterrupt);
  return TRUE;
}

}  // namespace

void PrepareProcess() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleCtrlHandler(EndOnControl, TRUE);
}

// A closed pipe is ERROR_NO_DATA to Windows (ERROR_PIPE_NOT_CONNECTED under wine),
// which the C library turns into EINVAL; the thread's last error still says which.
bool OutputReaderGone(int error_number) {
  const DWORD error = GetLastError();
  return error_number == EPIPE || error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
         error == ERROR_PIPE_NOT_CONNECTED;
}

}  // namespace aula
