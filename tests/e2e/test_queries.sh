#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The list queries in a real terminal (tmux at 80 x 25) over a small data file compiled
# with brelix: a club's complete record paged down, its statistics and back, Esc to the
# Main Menu; a finals query from the Finals Menu; the won-lost table over every season
# and all three cups, and a key back to the Main Menu; Quit.
# Args: path of veldrona, build directory.
set -u
. "$(dirname "$0")/lib.sh"
e2e_programs "$@"

# Arsenal in the Champions Cup for twelve seasons, two ties a season (38 list lines with the final), and
# one Cup Winners Cup final.
src="$E2E_DIR/ties.csv"
e2e_arsenal_ties 1960 1971 >"$src"
echo "1979-80,2,F,Spa,Valencia,Eng,Arsenal,0-0,,,,1,Brussels" >>"$src"
mkdir -p "$E2E_DIR/data"
"$brelix" build "$src" -o "$E2E_DIR/data/brelix.bit" || e2e_fail "brelix build"

e2e_start bash -c 'cd "$1" && exec ${VELDRONA_WRAP:-} "$2"' e2e "$E2E_DIR/data" "$prog"
e2e_wait_for "Single Club Complete Record"

echo "== Arsenal's complete record, paged"
e2e_arsenal_record
e2e_wait_for "Complete Record : Arsenal , England"
e2e_wait_for "Lines  1 to 22 of 38"
e2e_expect_row 2 "1960-61       Champions Cup"
e2e_expect_row 3 "1 Celtic             Sco  W 3 1  H 2 0  A 1 1"
e2e_expect_row 24 "PgDn"
e2e_keys PageDown
e2e_wait_for "Lines 17 to 38 of 38"
e2e_expect_row 23 "F Valencia           Spa  L 0 0  N 0 0         LoP  Brussels"
e2e_screen | sed -n 25p | grep -qF "PgDn" && e2e_fail "PgDn mark on the last page"
e2e_expect_row 24 "PgUp"

echo "== statistics and back"
e2e_keys S
e2e_wait_for "Match Totals"
e2e_expect_row 24 "Esc / Results"
e2e_expect_row 3 "Entries"
e2e_keys r
e2e_wait_gone "Match Totals"
e2e_wait_for "Lines 17 to 38 of 38"
e2e_expect_row 23 "F Valencia"

echo "== Esc to the Main Menu"
e2e_keys Escape
e2e_wait_for "Single Club Complete Record"
[ -z "$(e2e_row 1 | tr -d ' ')" ] || e2e_fail "heading left on row 1"

echo "== a finals query: England's finals"
e2e_keys Down Down Down Down Enter
e2e_wait_for "Finals Menu"
e2e_keys Enter
e2e_wait_for "Select Country"
# The finals country menu shares the first-country position (England, 8) and, the same
# Finals Menu item as last time, opens one further on: Italy, six below England.
e2e_keys Up Up Up Up Up Up Enter
e2e_wait_for "English clubs - Finals only"
e2e_wait_for "1979-80       Cup Winners Cup"
e2e_expect_row 3 "Arsenal            Valencia           Spa L 0 0  N 0 0         LoP  Brussels"
e2e_keys Escape
e2e_wait_for "Single Club Complete Record"

echo "== the won-lost table, every season, all three cups"
e2e_keys Down Enter
# The first season menu opens where the last menu left the shared position (England, 3
# in the finals country menu); the last season menu on the first season; the competition
# menu on the last season's index, 24, which it does not have: on "All 3 Cups".
e2e_wait_for "Select First Season"
e2e_keys Up Up Up Enter
e2e_wait_for "Select Last Season"
e2e_keys Up Enter
e2e_wait_for "Select Competition"
e2e_keys Enter
e2e_wait_for "Press any key for Main Menu"
e2e_expect_row 1 "Ties Played-Won-Lost-Pct by Country  1955 - 1980"
e2e_expect_row 4 "P    W    L    Pct"
e2e_expect_row 14 "Eng   25   12   13  48.00"
e2e_expect_row 5 "Mal    0"
e2e_keys Space
e2e_wait_for "Single Club Complete Record"

echo "== quit: the Main Menu opens on the won-lost item, Quit is next"
e2e_keys Down Enter
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "status after Quit"
echo "ok"
