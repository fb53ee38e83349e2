// One cycle of the RC programs: its drawing (graph frame, charge, discharge)
// into the framebuffer in this process, and a whole headless run of one cycle
// of the built program as a process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/arith.h"
#include "platform/graphics.h"
#include "platform/run.h"
#include "platform/settings.h"
#include "rc/cycle.h"
#include "rc/globals.h"

extern char** environ;

namespace {

// emptycap's drawing, E = 10, R = C = 1, te = 5, colour 4, from the graphics
// start to the return to text mode, as one cycle does it.
void BM_RcCycleDrawing(benchmark::State& state) {
  aula::Settings settings;
  settings.screen = aula::ScreenChoice::kHeadless;
  std::string error;
  if (!aula::StartRun(settings, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  using namespace pc::rc;
  E = 10, R = 1, C = 1, te = 5, color = 4;
  for (auto _ : state) {
    pagevideo = 0, driver = 9, mode = 2;
    DrawGraphFrame();
    tau = pc::ext(R) * C;
    carica();
    Vfc = V;
    scarica();
    benchmark::DoNotOptimize(aula::CurrentMachine().frame.data());
    pc::cleardevice();
    pc::restorecrtmode();
  }
}
BENCHMARK(BM_RcCycleDrawing);

// A whole run of the program: dialogue, one cycle, the final key "b".
void BM_RcHeadlessRunOfOneCycle(benchmark::State& state, const char* program,
                                const char* values) {
  const std::string path = std::string(AULA_BUILD_DIR) + "/rc/" + program;
  const std::string input_path = "/tmp/aula-rc-bench-" + std::string(program);
  std::ofstream(input_path) << values;
  setenv("AULA_SCREEN", "headless", 1);
  setenv("AULA_KEYS", "x x x b", 1);
  unsetenv("AULA_SNAPSHOTS");
  for (auto _ : state) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input_path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, path.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError(("the run of " + path + " failed").c_str());
      break;
    }
  }
  unlink(input_path.c_str());
}
BENCHMARK_CAPTURE(BM_RcHeadlessRunOfOneCycle, emptycap, "emptycap", "10\n1\n1\n5\n4\n")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RcHeadlessRunOfOneCycle, chargedcap, "chargedcap", "5\n10\n1\n1\n5\n4\n")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
