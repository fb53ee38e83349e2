// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/data_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace aula {
namespace {

// Checks the CSV text that DataTable builds from values and rows of measurements. Keep names the
// program and picks the format; after that StartBlock opens a numbered cycle, AddValue writes a
// line of its own and AddFields fills columns under a header row. Csv returns the whole text,
// which the tests compare exactly or, for numbers, read back bit by bit.
constexpr const char* kBom = "\xEF\xBB\xBF";

// Keep comes first, since whatever is added before it is dropped.
DataTable Kept(DataFormat format) {
  DataTable table;
  table.Keep("emptycap", format);
  return table;
}

void Row(DataTable& table, const char* fase, double t, double v) {
  // The first field gives a text after its number, and the text is what appears in the row:
  // "carica", not 0.
  const DataField fields[] = {{"fase", 0, fase}, {"t [s]", t}, {"V [V]", v}};
  table.AddFields(fields, 3);
}

TEST(DataTable, BlocksOfHeadingValuesAHeaderRowAndRowsInBothFormats) {
  struct Case {
    DataFormat format;
    const char* csv;
  };
  // The formats differ in the leading mark, the separator and the decimal sign: 0.5 is "0,5"
  // beside a semicolon and "0.5" beside a comma. The header appears once, before the first row of
  // its block, and the second block has none because it has no rows.
  const Case cases[] = {
      {DataFormat::kItalian,
       "\xEF\xBB\xBFprogramma;emptycap\r\n"
       "\r\nciclo;1\r\n"
       "E [V];10\r\n"
       "R [\xCE\xA9];0,5\r\n"
       "fase;t [s];V [V]\r\n"
       "carica;0;0\r\n"
       "carica;0,125;-1,25e-07\r\n"
       "\r\nciclo;2\r\n"
       "E [V];-3\r\n"},
      {DataFormat::kPlain,
       "programma,emptycap\r\n"
       "\r\nciclo,1\r\n"
       "E [V],10\r\n"
       "R [\xCE\xA9],0.5\r\n"
       "fase,t [s],V [V]\r\n"
       "carica,0,0\r\n"
       "carica,0.125,-1.25e-07\r\n"
       "\r\nciclo,2\r\n"
       "E [V],-3\r\n"},
  };
  for (const Case& c : cases) {
    DataTable table = Kept(c.format);
    table.StartBlock();
    table.AddValue("E [V]", 10);
    table.AddValue("R [\xCE\xA9]", 0.5);
    Row(table, "carica", 0, 0);
    Row(table, "carica", 0.125, -1.25e-7);
    table.StartBlock();
    table.AddValue("E [V]", -3);
    EXPECT_EQ(table.Csv(), c.csv);
  }
}

// The values of a program without cycles come first, without a cycle's line.
TEST(DataTable, ValuesBeforeTheFirstBlockFollowTheProgram) {
  DataTable table = Kept(DataFormat::kPlain);
  table.AddValue("raggio [pixel]", 150);
  const DataField fields[] = {{"t", 0.1}, {"angolo [rad]", 1.6275}};
  table.AddFields(fields, 2);
  EXPECT_EQ(table.Csv(), "programma,emptycap\r\nraggio [pixel],150\r\nt,angolo [rad]\r\n0.1,1.6275\r\n");
}

// The second phasor of a frame completes the row that the first began.
TEST(DataTable, FieldsNotUnderTheFirstColumnCompleteTheLastRow) {
  DataTable table = Kept(DataFormat::kPlain);
  // In each pass "t" begins a row and "x 2" joins it. The first pass therefore widens the header
  // to three columns after its row has begun, and the second gives 0.01,1,2.
  for (double t : {0.0, 0.01}) {
    const DataField first[] = {{"t", t}, {"x 1", 1}};
    const DataField second[] = {{"x 2", 2}};
    table.AddFields(first, 2);
    table.AddFields(second, 1);
  }
  EXPECT_EQ(table.Csv(), "programma,emptycap\r\nt,x 1,x 2\r\n0,1,2\r\n0.01,1,2\r\n");
}

TEST(DataTable, ANameWithTheSeparatorOrAQuoteIsQuoted) {
  DataTable table = Kept(DataFormat::kPlain);
  // The comma would split the name, so it is put in quotes, and each quote inside is doubled.
  table.AddValue("a, \"b\"", 1);
  EXPECT_EQ(table.Csv(), "programma,emptycap\r\n\"a, \"\"b\"\"\",1\r\n");
}

TEST(DataTable, NothingIsKeptUntilAskedFor) {
  DataTable table;
  // These calls must leave no trace, not even a cycle's line, once Keep is called below.
  table.StartBlock();
  table.AddValue("E [V]", 10);
  Row(table, "carica", 0, 0);
  EXPECT_FALSE(table.kept());
  table.Keep("sinus", DataFormat::kPlain);
  EXPECT_EQ(table.Csv(), "programma,sinus\r\n");
}

// Every double, the awkward ones included, reads back as itself in both formats.
TEST(DataTable, EveryNumberReadsBackAsTheSameDouble) {
  std::vector<double> values = {0.1,
                                1.0 / 3,
                                -2.5e-300,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(),
                                9.952,
                                -0.0};
  // The fixed seed gives the same numbers on every run, so a failure can be repeated.
  std::mt19937_64 random(24);
  for (int i = 0; i < 2000; ++i) {
    uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // Random bits can also form infinities and NaNs, which are left out.
    if (std::isfinite(value)) values.push_back(value);
  }
  for (DataFormat format : {DataFormat::kItalian, DataFormat::kPlain}) {
    for (double value : values) {
      DataTable table = Kept(format);
      table.AddValue("v", value);
      std::string csv = table.Csv();
      // The last separator stands just before the number. In the Italian format it must be the
      // semicolon, as a comma may lie inside the number.
      std::string number = csv.substr(csv.rfind(format == DataFormat::kItalian ? ';' : ',') + 1);
      number.resize(number.size() - 2);  // the line's end
      for (char& c : number) {
        if (c == ',') c = '.';
      }
      const double read = std::strtod(number.c_str(), nullptr);
      // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
      EXPECT_EQ(std::memcmp(&read, &value, sizeof value), 0) << number;
      // Room for a sign, 17 digits, a point and an exponent such as e-308: 1 + 17 + 1 + 5 = 24.
      EXPECT_LE(number.size(), 24u) << number;
    }
  }
}

TEST(DataTable, OnlyTheItalianFormatBeginsWithTheByteOrderMark) {
  // Searching back from position 0 can match only at the very start, so the result is 0 or npos.
  EXPECT_EQ(Kept(DataFormat::kItalian).Csv().rfind(kBom, 0), 0u);
  EXPECT_NE(Kept(DataFormat::kPlain).Csv().rfind(kBom, 0), 0u);
}

}  // namespace
}  // namespace aula
