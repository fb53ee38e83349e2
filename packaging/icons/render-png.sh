#!/bin/sh

# SPDX-FileCopyrightText: 2026 The aula developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the PNG sizes of the icons from their SVG drawings into png/, for the
# menus (hicolor sizes) and the web page (192 and 512). Run it after changing a
# drawing; a test checks that the PNGs are the drawings' renderings.
set -eu
cd "$(dirname "$0")"
mkdir -p png
for family in rc phasor; do
  for size in $(cat sizes); do
    rsvg-convert -w "$size" -h "$size" "aula-$family.svg" -o "png/aula-$family-$size.png"
  done
done
