// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>

#include "platform/run/process.h"

namespace aula {

void PrepareProcess() {}

bool OutputReaderGone(int error_number) { return error_number == EPIPE; }

}  // namespace aula
