// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled, never linked, by layer_sight_test.sh with one target's include folders:
// it includes the header AULA_SIGHT_HEADER names, which that target may or may not see.
#include AULA_SIGHT_HEADER
