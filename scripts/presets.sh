# Sourced by the scripts that build every preset or those that ship: reads them from
# CMakePresets.json and the table of targets, so that a preset or a target added there is built
# here too.

source "$(dirname "${BASH_SOURCE[0]}")/targets.sh"

# zentrobe_build_presets: prints every build preset of CMakePresets.json (the hidden bases are not
# listed), each of which builds into build/<preset>, the presets' binaryDir.
zentrobe_build_presets() {
  local presets
  presets=$(cmake --list-presets=build | sed -n 's/^  "\(.*\)".*$/\1/p')
  [ -n "$presets" ] || { echo "CMakePresets.json lists no build preset" >&2; return 1; }
  printf '%s\n' "$presets"
}

# zentrobe_shipped_presets: prints the build presets whose target ships (cmake/targets.txt) and
# that instrument nothing: the sanitizer and fuzz builds share the linux-x86_64 build's target.
zentrobe_shipped_presets() {
  local preset variables target
  for preset in $(zentrobe_build_presets); do
    variables=$(cmake --preset "$preset" -N)
    grep -q '^  ZENTROBE_\(SANITIZE\|FUZZ\|TSAN\)="ON"$' <<<"$variables" && continue
    target=$(sed -n 's/^  ZENTROBE_TARGET="\(.*\)"$/\1/p' <<<"$variables")
    [ "$(zentrobe_target_fact "$target" ships)" = yes ] && echo "$preset"
  done
  return 0
}
