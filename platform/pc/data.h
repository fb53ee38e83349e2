// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The run's values as a table, for the lab report: each program hands over its
// values where it makes them, as it stored them. The run writes the table to
// AULA_DATA, and the window and the page save it when the student asks. When
// nothing keeps the table, every call returns at once.
#pragma once

#include <initializer_list>

namespace pc {

// A value of a row under its column: a number, or a word such as "carica".
struct data_field {
  data_field(const char* column, double number) : column(column), number(number) {}
  data_field(const char* column, const char* text) : column(column), text(text) {}
  const char* column;
  double number = 0;
  const char* text = nullptr;
};

// Begins the table's next block: a new cycle, whose values and rows follow.
void data_block();
// A value of the block's heading, on a line of its own: a value typed or derived.
void data_value(const char* name, double value);
// Values of a row. Fields that begin with the block's first column begin a new
// row; others complete the row begun last (the second phasor of a frame).
void data_point(std::initializer_list<data_field> fields);

}  // namespace pc
