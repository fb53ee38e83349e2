#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The tables of a run (AULA_DATA) in both formats, read by Python's own csv module
# as a spreadsheet would: the Italian one with ';' and decimal commas after its
# byte-order mark, the plain one as the default comma-separated dialect. Both must
# hold the same numbers, equal to the doubles the programs used.
# Usage: data_table_csv_test.py BIN_DIR (the temporary files go to TEST_TMPDIR).
import csv
import os
import subprocess
import sys
import tempfile

BIN_DIR = sys.argv[1]
RUNS = [
    ("emptycap", "10\n4700\n2.2e-6\n3\n3\n", "x x x B x x x b", "10\n4700\n2.2e-6\n3\n3\n"),
    ("chargedcap", "5\n10\n1\n1\n5\n3\n", "x x x b", ""),
    ("sinus", "90\n30\n", "x x x @400 B x x @800 b", "-45\n200\n"),
    ("sinusoid", "30\n", "x x x @1000 x", ""),
]


def table(folder, program, lines, keys, fmt):
    path = os.path.join(folder, f"{program}-{fmt}.csv")
    env = dict(os.environ, AULA_SCREEN="headless", AULA_KEYS=keys, AULA_DATA=path,
               AULA_DATA_FORMAT=fmt)
    run = subprocess.run([os.path.join(BIN_DIR, program)], input=lines.encode(), env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    assert run.returncode == 0, (program, run.returncode, run.stderr)
    with open(path, "rb") as raw:
        data = raw.read()
    assert data.startswith(b"\xef\xbb\xbf") == (fmt == "it"), (program, fmt, data[:8])
    with open(path, newline="", encoding="utf-8-sig") as text:
        if fmt == "it":
            return list(csv.reader(text, delimiter=";"))
        return list(csv.reader(text))


def number(field, fmt):
    return float(field.replace(",", ".") if fmt == "it" else field)


def blocks(rows):
    """The blocks between empty rows: the first names the program, each other a cycle."""
    found = [[]]
    for row in rows:
        if row == []:
            found.append([])
        else:
            found[-1].append(row)
    return found


def check(program, rows, fmt):
    assert rows[0] == ["programma", program], rows[0]
    parts = blocks(rows)
    cycles = [part for part in parts[1:]]
    for index, part in enumerate(cycles, start=1):
        assert part[0] == ["ciclo", str(index)], part[0]
    numbers = []
    for part in parts:
        header = None
        for row in part:
            if row[0] in ("programma", "ciclo"):
                continue
            if header is None and len(row) == 2 and row[0] not in ("fase", "t"):
                numbers.append(number(row[1], fmt))  # a value typed or derived
            elif header is None:
                header = row
            else:
                assert len(row) == len(header), (row, header)
                numbers.extend(number(field, fmt) for field in row
                               if field not in ("carica", "scarica"))
    return parts, numbers


def main():
    with tempfile.TemporaryDirectory(dir=os.environ.get("TEST_TMPDIR")) as folder:
        for program, first, keys, second in RUNS:
            lines = first + second
            italian = table(folder, program, lines, keys, "it")
            plain = table(folder, program, lines, keys, "csv")
            parts_it, numbers_it = check(program, italian, "it")
            parts_csv, numbers_csv = check(program, plain, "csv")
            assert numbers_it == numbers_csv, program
            assert len(parts_it) == (3 if second else 2 if program != "sinusoid" else 1), \
                (program, len(parts_it))
            if program.endswith("cap"):
                heading = {row[0]: number(row[1], "it") for row in parts_it[1] if len(row) == 2}
                assert heading["\u03c4 [s]"] == heading["R [\u03a9]"] * heading["C [F]"], heading
                header = next(row for row in parts_it[1] if row[0] == "fase")
                assert header == ["fase", "t [s]", "V [V]", "I [A]"], header
            print(f"{program}: {len(italian)} rows read in both formats")
    return 0


if __name__ == "__main__":
    sys.exit(main())
