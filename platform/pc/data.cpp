// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pc/data.h"

#include <vector>

#include "platform/run/run.h"

namespace pc {

namespace {

// Looked up on each call, so the values go to the machine current at that moment.
aula::DataTable& Table() { return aula::CurrentMachine().data; }

}  // namespace

void data_block() {
  if (Table().kept()) Table().StartBlock();
}

void data_value(const char* name, double value) {
  if (Table().kept()) Table().AddValue(name, value);
}

void data_point(std::initializer_list<data_field> fields) {
  if (!Table().kept()) return;
  static std::vector<aula::DataField> row;  // reused: a row allocates nothing
  // The vector outlives the call, so the previous row's fields must go first; its capacity stays
  // for the next row.
  row.clear();
  for (const data_field& field : fields) row.push_back({field.column, field.number, field.text});
  Table().AddFields(row.data(), row.size());
}

}  // namespace pc
