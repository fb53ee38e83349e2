// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole-program runs with random lines and keys, headless: every run must end by
// itself with one of the statuses a run can have, and without a sanitizer's report.
//   random_runs RUNS SEED...
// Each seed gives RUNS runs, taking the programs of the file programs in turn; a
// failing run is printed with its seed, program, input and keys, so that it can be
// replayed by hand. The summary counts the runs of each program.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/key_table.h"
#include "tests/support/program_run.h"
#include "tests/support/programs_file.h"

namespace {

// A run that has not ended by then is stuck.
constexpr auto kLongestRun = std::chrono::seconds(60);

struct Case {
  std::string program;
  std::string input;
  std::string keys;
  std::string screen;  // AULA_SCREEN
};

struct Outcome {
  int status = -1;  // exit status, 128 + signal, or -1 when it did not end in time
  std::string err;
};

// A number as a student might type it, or something that is not one.
std::string RandomLine(std::mt19937_64& random) {
  static const char* const kWords[] = {
      "0",      "-0",     "1",      "-1",         "10",
      "1e308",  "-1e308", "1e-320", "nan",        "inf",
      "-inf",   "3.5",    "1e5",    "abc",        "",
      " ",      "+",      "-",      ".",          "1e",
      "0x10",   "1,5",    "65537",  "4294967297", "99999999999999999999",
      "-32768", "32767",  "7 8",    "b",          "\t5",
      "2.",     ".5",     "1e+",    "--1"};
  const int choice = static_cast<int>(random() % 4);
  if (choice == 0) {
    std::string digits;
    const int length = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) digits += "0123456789.-+eE x"[random() % 17];
    return digits;
  }
  return kWords[random() % (sizeof kWords / sizeof kWords[0])];
}

// Keys for AULA_KEYS: mostly single characters, some names of the key table, some
// time marks.
std::string RandomKeys(std::mt19937_64& random) {
  std::string keys;
  const int count = static_cast<int>(random() % 16);
  int64_t time_ms = 0;
  for (int i = 0; i < count; ++i) {
    const int choice = static_cast<int>(random() % 10);
    if (choice < 6) {
      keys += "xyb1 "[random() % 4];
    } else if (choice < 8) {
      keys += aula::kPcKeys[random() % std::size(aula::kPcKeys)].script;
    } else {
      time_ms += static_cast<int64_t>(random() % 3000);  // bounded: the animation runs until it
      keys += "@" + std::to_string(time_ms);
    }
    keys += ' ';
  }
  return keys;
}

Case RandomCase(const std::string& program, std::mt19937_64& random) {
  Case c;
  c.program = program;
  const int lines = static_cast<int>(random() % 12);
  for (int i = 0; i < lines; ++i) c.input += RandomLine(random) + "\n";
  if (random() % 4 == 0) c.input += RandomLine(random);  // the last line without its end
  c.keys = RandomKeys(random);
  c.screen = random() % 8 == 0 ? "nographics" : "headless";
  return c;
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

Outcome RunCase(const Case& c, const std::string& work) {
  const std::string input_path = work + "/stdin";
  const std::string err_path = work + "/stderr";
  std::ofstream(input_path, std::ios::binary) << c.input;
  const pid_t child = fork();
  if (child == 0) {
    std::freopen(input_path.c_str(), "rb", stdin);
    std::freopen("/dev/null", "wb", stdout);
    std::freopen(err_path.c_str(), "wb", stderr);
    setenv("AULA_SCREEN", c.screen.c_str(), 1);
    setenv("AULA_KEYS", c.keys.c_str(), 1);
    unsetenv("AULA_SNAPSHOTS");
    const std::string path = aula_test::ProgramPath(c.program);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  int wait_status = 0;
  while (waitpid(child, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &wait_status, 0);
      outcome.err = ReadAll(err_path);
      return outcome;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  outcome.err = ReadAll(err_path);
  return outcome;
}

// The statuses a headless run may end with, and nothing from a sanitizer.
bool Acceptable(const Outcome& outcome) {
  const bool status_ok = outcome.status == 0 || outcome.status == 2 || outcome.status == 255;
  const bool reported = outcome.err.find("runtime error") != std::string::npos ||
                        outcome.err.find("Sanitizer") != std::string::npos;
  return status_ok && !reported;
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: random_runs RUNS SEED...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const std::vector<aula_test::ListedProgram> programs = aula_test::ListedPrograms();
  std::vector<int> runs_of(programs.size());
  char pattern[] = "/tmp/aula-random-runs-XXXXXX";
  const std::string work = mkdtemp(pattern);
  int failures = 0;
  int total = 0;
  int by_status[256] = {};
  for (int s = 2; s < argc; ++s) {
    const unsigned long long seed = std::strtoull(argv[s], nullptr, 10);
    std::printf("random runs: seed %llu, %d runs\n", seed, runs);
    std::fflush(stdout);
    std::mt19937_64 random(seed);
    for (int i = 0; i < runs; ++i, ++total) {
      const size_t program = static_cast<size_t>(i) % programs.size();
      ++runs_of[program];
      const Case c = RandomCase(programs[program].name, random);
      const Outcome outcome = RunCase(c, work);
      if (outcome.status >= 0 && outcome.status < 256) ++by_status[outcome.status];
      if (Acceptable(outcome)) continue;
      ++failures;
      std::printf(
          "FAILED (seed %llu, run %d): status %d\n  printf '%%s' %s | AULA_SCREEN=%s "
          "AULA_KEYS=%s %s\n%s\n",
          seed, i, outcome.status, Quoted(c.input).c_str(), c.screen.c_str(),
          Quoted(c.keys).c_str(), aula_test::ProgramPath(c.program).c_str(), outcome.err.c_str());
    }
  }
  std::remove((work + "/stdin").c_str());
  std::remove((work + "/stderr").c_str());
  rmdir(work.c_str());
  for (size_t p = 0; p < programs.size(); ++p) {
    std::printf("random runs: %s %d\n", programs[p].name.c_str(), runs_of[p]);
  }
  std::printf("random runs: %d ended well (status 0: %d, 2: %d, 255: %d), %d did not\n",
              total - failures, by_status[0], by_status[2], by_status[255], failures);
  return failures == 0 ? 0 : 1;
}
