# Sourced by the scripts that need a build target's facts: reads them from cmake/targets.txt, the
# one table of targets.

zentrobe_targets_table=$(dirname "${BASH_SOURCE[0]}")/../cmake/targets.txt

# zentrobe_target_fact NAME COLUMN: prints the COLUMN (name, system, architecture, bits,
# processor, triple, client-library, dlltool, format, userland, ships) of target NAME; - where
# the row has none.
zentrobe_target_fact() {
  awk -v name="$1" -v column="$2" '
    /^# name / { for (i = 2; i <= NF; i++) index_of[$i] = i - 1 }
    /^[^# ]/ && $1 == name { if (!(column in index_of)) exit 2; print $(index_of[column]); found = 1 }
    END { if (!found) exit 1 }' "$zentrobe_targets_table"
}

# zentrobe_targets_with COLUMN: prints the names of the targets that have a COLUMN (not -).
zentrobe_targets_with() {
  local name
  for name in $(awk '/^[^# ]/ { print $1 }' "$zentrobe_targets_table"); do
    [ "$(zentrobe_target_fact "$name" "$1")" = - ] || echo "$name"
  done
}
