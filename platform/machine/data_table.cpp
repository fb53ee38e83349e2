// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/data_table.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace aula {

namespace {

// The spreadsheets of an Italian school read a semicolon file with decimal commas;
// the byte-order mark tells them it is UTF-8, so that "Ω" and "τ" show as such.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

char SeparatorOf(DataFormat format) { return format == DataFormat::kItalian ? ';' : ','; }

// A name or a word, quoted when it holds the separator, a quote or a line end.
void AppendText(std::string_view text, char separator, std::string* out) {
  if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
    *out += text;
    return;
  }
  *out += '"';
  for (char c : text) {
    if (c == '"') *out += '"';
    *out += c;
  }
  *out += '"';
}

// The fewest digits that read back as the same double ("0.1", "1e-06", "-inf"),
// into digits; returns their end.
char* ShortestDigits(double value, char* digits, size_t size) {
#ifdef __EMSCRIPTEN__
  // That run time has no floating-point to_chars. Enough digits for one precision
  // are enough for every greater one, so the fewest are found by halving; the
  // locale is always C there.
  int fewest = 1, most = 17;
  while (fewest < most) {
    const int middle = (fewest + most) / 2;
    std::snprintf(digits, size, "%.*g", middle, value);
    if (std::strtod(digits, nullptr) == value) {
      most = middle;
    } else {
      fewest = middle + 1;
    }
  }
  return digits + std::snprintf(digits, size, "%.*g", fewest, value);
#else
  return std::to_chars(digits, digits + size, value).ptr;
#endif
}

void AppendNumber(double value, DataFormat format, std::string* out) {
  char digits[32];
  char* end = ShortestDigits(value, digits, sizeof digits);
  if (format == DataFormat::kItalian) std::replace(digits, end, '.', ',');
  out->append(digits, end);
}

}  // namespace

void DataTable::Keep(std::string program, DataFormat format) {
  kept_ = true;
  program_ = std::move(program);
  format_ = format;
  blocks_.assign(1, Block{});
}

void DataTable::StartBlock() {
  if (!kept_) return;
  Block next;
  next.cycle = blocks_.back().cycle + 1;
  blocks_.push_back(std::move(next));
}

void DataTable::AddValue(std::string_view name, double value) {
  if (!kept_) return;
  blocks_.back().heading.emplace_back(name, value);
}

size_t DataTable::ColumnOf(Block& block, const char* column) {
  for (size_t i = 0; i < block.columns.size(); ++i) {
    if (block.columns[i] == column) return i;
  }
  block.columns.emplace_back(column);
  return block.columns.size() - 1;
}

void DataTable::AppendRow(const Block& block, const std::vector<Cell>& cells,
                          std::string* out) const {
  const char separator = SeparatorOf(format_);
  for (size_t i = 0; i < block.columns.size(); ++i) {
    if (i > 0) *out += separator;
    if (i >= cells.size()) continue;
    if (cells[i].text != nullptr) {
      AppendText(cells[i].text, separator, out);
    } else {
      AppendNumber(cells[i].number, format_, out);
    }
  }
  *out += kLineEnd;
}

void DataTable::AddFields(const DataField* fields, size_t count) {
  if (!kept_ || count == 0) return;
  Block& block = blocks_.back();
  if (!block.has_rows) {
    block.has_rows = true;
  } else if (block.columns.front() == fields[0].column) {
    AppendRow(block, block.cells, &block.rows);
    block.cells.clear();
  }
  for (size_t i = 0; i < count; ++i) {
    const size_t column = ColumnOf(block, fields[i].column);
    if (block.cells.size() <= column) block.cells.resize(column + 1);
    block.cells[column] = Cell{fields[i].number, fields[i].text};
  }
}

std::string DataTable::Csv() const {
  const char separator = SeparatorOf(format_);
  std::string out;
  // The rows made are nearly all of it: room for them at once, as a long run's
  // table would otherwise be copied as it grows.
  size_t room = 4096;
  for (const Block& block : blocks_) room += block.rows.size();
  out.reserve(room);
  if (format_ == DataFormat::kItalian) out += kByteOrderMark;
  out += "programma";
  out += separator;
  AppendText(program_, separator, &out);
  out += kLineEnd;
  for (const Block& block : blocks_) {
    if (block.cycle > 0) {
      out += kLineEnd;
      out += "ciclo";
      out += separator;
      out += std::to_string(block.cycle);
      out += kLineEnd;
    }
    for (const auto& [name, value] : block.heading) {
      AppendText(name, separator, &out);
      out += separator;
      AppendNumber(value, format_, &out);
      out += kLineEnd;
    }
    if (!block.has_rows) continue;
    for (size_t i = 0; i < block.columns.size(); ++i) {
      if (i > 0) out += separator;
      AppendText(block.columns[i], separator, &out);
    }
    out += kLineEnd;
    out += block.rows;
    AppendRow(block, block.cells, &out);
  }
  return out;
}

}  // namespace aula
