// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The terminal's key decoder on what a student sends: a pasted column of numbers
// (characters and line ends), and a run of cursor and function keys (escape
// sequences, each looked up in the key table). Bytes per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/display/terminal/terminal_keys.h"

namespace {

void Decode(benchmark::State& state, const std::string& bytes) {
  std::vector<aula::TerminalKey> keys;
  keys.reserve(bytes.size());
  for (auto _ : state) {
    aula::TerminalKeyDecoder decoder;
    keys.clear();
    decoder.Feed(bytes, &keys);
    benchmark::DoNotOptimize(keys.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

std::string Repeated(const std::string& piece, size_t size) {
  std::string bytes;
  while (bytes.size() < size) bytes += piece;
  return bytes;
}

void BM_DecodePastedNumbers(benchmark::State& state) {
  Decode(state, Repeated("12.5\r-0.25\r1e3\r", 1 << 20));
}
BENCHMARK(BM_DecodePastedNumbers);

void BM_DecodeKeySequences(benchmark::State& state) {
  Decode(state, Repeated("\x1b[A\x1b[B\x1bOP\x1b[15~\x1b[1;5D\x1b[3~\x7f\t", 1 << 20));
}
BENCHMARK(BM_DecodeKeySequences);

}  // namespace
