// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text-mode part of a cycle: the intro screen, the prompts with what the
// student's lines leave on the screen, the tau report and the colour prompt.
// A headless run's standard output is exactly the text shown, in UTF-8.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/rc/rc_picture.h"

namespace rc_test {
namespace {

// What appears after each prompt: the echoed line(s), or nothing when the
// reading did not wait. emptycap has no V0.
struct Answers {
  std::string E, V0, R, C, tau, te, color;
};

std::string IntroScreen(bool charged) {
  std::string text = "\n\n                    MODELLO INCREMENTALE DI UN CIRCUITO RC\n";
  text += charged ? "                     CON CONDENSATORE INIZIALMENTE CARICO\n"
                  : "                     CON CONDENSATORE INIZIALMENTE SCARICO\n";
  text += "\n\n";
  text += charged ? "                       AUTORE: PROF. ZORVANDI\n"
                  : "                     AUTORE: PROF. ZORVANDI\n";
  text += "\n";
  text += charged ? "                      I.T.I.S. 'BELTRISCO' - VALTRESSA\n"
                  : "                     I.T.I.S. 'BELTRISCO' - VALTRESSA\n";
  return text + "\n";
}

std::string Dialogue(bool charged, const Answers& a) {
  std::string text = IntroScreen(charged);
  text += "         Inserire il valore (in V) della f.e.m. del generatore\n";
  text += "         E = " + a.E;
  if (charged) {
    text += "         Inserire il valore (in V) della tensione iniziale ai\n";
    text += "         capi del condensatore\n";
    text += "         V(0) = " + a.V0;
  }
  text += "         Inserire il valore (in Ω) della resistenza del circuito\n";
  text += "         R = " + a.R;
  text += "         Inserire il valore (in F) della capacità del circuito\n";
  text += "         C = " + a.C;
  text += "         La costante di tempo τ ha il valore di " + a.tau + " s.\n";
  text += "         Inserire il valore (in unità di τ=RC) dell'intervallo\n";
  text += "         di tempo te durante il quale viene applicata la f.e.m.\n";
  text += "         E; te = " + a.te;
  text += charged ? "         La fase di scarica si osserva per t>te e \n"
                  : "         La fase di scarica si osserva per t>te e\n";
  text += "         la tensione iniziale V(0) ai capi del condensatore\n";
  text += "         coincide con la tensione finale relativa al\n";
  text += "         transitorio precedente.\n";
  text += "         Premere un tasto qualsiasi per continuare\n";
  return text;
}

std::string ColourPrompt(const Answers& a) {
  return "scegliere il colore del grafico (1..15):" + a.color;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  for (auto& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

struct DialogueCase {
  const char* name;
  const char* program;
  const char* input;
  Answers shown;
};

// Test names show the case, not its bytes.
void PrintTo(const DialogueCase& c, std::ostream* out) { *out << c.name; }

class DialogueText : public testing::TestWithParam<DialogueCase> {};

TEST_P(DialogueText, ShowsExactlyTheTextsAndTheTypedLines) {
  const DialogueCase& c = GetParam();
  bool charged = std::string(c.program) == "chargedcap";
  ProgramRun run = aula_test::RunProgram(c.program, {.input = c.input, .keys = "x x x b"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Dialogue(charged, c.shown) + ColourPrompt(c.shown));
}

const Answers kTyped{"10\n", "5\n", "1\n", "1\n", "1.000000e+00", "5\n", "4\n"};
// A reading that fails leaves the offending character at the head of the input:
// no later reading waits or echoes, so the prompts run on into the next text.
const Answers kLetterAtE{"x\n", "", "", "", "0.000000e+00", "", ""};
const Answers kNothingRead{"", "", "", "", "0.000000e+00", "", ""};

INSTANTIATE_TEST_SUITE_P(
    Inputs, DialogueText,
    testing::Values(
        DialogueCase{"emptycap", "emptycap", "10\n1\n1\n5\n4\n", kTyped},
        DialogueCase{"chargedcap", "chargedcap", "10\n5\n1\n1\n5\n4\n", kTyped},
        // The lines after the letter are never taken.
        DialogueCase{"letter_at_E", "emptycap", "x\n10\n1\n1\n5\n4\n", kLetterAtE},
        DialogueCase{"letter_at_E_charged", "chargedcap", "x\n10\n5\n1\n1\n5\n4\n", kLetterAtE},
        // The comma stops the number: E = 1, then every reading fails on it.
        DialogueCase{"decimal_comma",
                     "emptycap",
                     "1,5\n1\n1\n5\n4\n",
                     {"1,5\n", "", "", "", "0.000000e+00", "", ""}},
        // The second number feeds C at once; the report follows on the C line.
        DialogueCase{"two_numbers_on_R",
                     "emptycap",
                     "10\n1000 0.000001\n5\n4\n",
                     {"10\n", "", "1000 0.000001\n", "", "1.000000e-03", "5\n", "4\n"}},
        // Enter alone moves to the next line; the prompt is not repeated.
        DialogueCase{"enter_alone",
                     "emptycap",
                     "\n10\n1\n1\n5\n4\n",
                     {"\n10\n", "", "1\n", "1\n", "1.000000e+00", "5\n", "4\n"}},
        DialogueCase{"report_of_a_product",
                     "chargedcap",
                     "10\n5\n1000\n0.000001\n5\n4\n",
                     {"10\n", "5\n", "1000\n", "0.000001\n", "1.000000e-03", "5\n", "4\n"}}),
    [](const testing::TestParamInfo<DialogueCase>& info) { return std::string(info.param.name); });

TEST(DialogueScreen, AtKeyWaitOneShowsTheLastLinesOfTheDialogue) {
  // chargedcap's dialogue is 28 lines long, emptycap's 25: with the cursor on
  // the line below, the screen has scrolled 4 and 1 lines out of view.
  struct Program {
    const char* name;
    const char* input;
    size_t scrolled_out;
  };
  for (const Program& p : {Program{"chargedcap", "10\n5\n1\n1\n5\n4\n", 4},
                           Program{"emptycap", "10\n1\n1\n5\n4\n", 1}}) {
    bool charged = std::string(p.name) == "chargedcap";
    Cycle cycle = RunCycle(p.name, p.input);
    ASSERT_EQ(cycle.run.status, 0) << cycle.run.err;
    std::vector<std::string> lines = LinesOf(Dialogue(charged, kTyped));
    ASSERT_EQ(lines.size(), 25 + p.scrolled_out) << p.name;
    std::vector<std::string> visible(lines.begin() + p.scrolled_out, lines.end());
    EXPECT_EQ(cycle.dialogue().lines, visible) << p.name;
  }
}

TEST(DialogueScreen, FailedReadingsRunThePromptsTogetherInEveryLaterCycle) {
  // A letter at the first prompt: two whole cycles pass without another reading waiting.
  ProgramRun run = aula_test::RunProgram(
      "emptycap", {.input = "x\n10\n1\n1\n5\n4\n", .keys = "k k k B k k k b"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Dialogue(false, kLetterAtE) + ColourPrompt(kLetterAtE) +
                         Dialogue(false, kNothingRead) + ColourPrompt(kNothingRead));
}

}  // namespace
}  // namespace rc_test
