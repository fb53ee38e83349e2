#include "platform/pc/program.h"

#include "platform/run/run.h"

namespace pc {

int RunProgram(EntryRoutine entry) { return aula::RunProgram(entry); }

}  // namespace pc
