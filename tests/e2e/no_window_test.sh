#!/usr/bin/env bash
# The ends of the game that open no window: the command line's answers, and
# no display to open one on. No display is given in any case, so a game that
# tried to open its window would end with the no-display line and status 1.
# Usage: no_window_test.sh GAME VERSION
set -euo pipefail
# What the tools here print is read in a known language.
export LC_ALL=C.UTF-8
unset LANGUAGE
GAME=$1 VERSION=$2
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs the game with the given environment assignments and arguments, in
# an empty folder, for at most 10 s; sets status, out and err.
run() {
  local assignments=() arg
  while [ $# -gt 0 ] && [ "$1" != -- ]; do assignments+=("$1"); shift; done
  shift
  status=0
  (cd "$t" && exec timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    XDG_RUNTIME_DIR="$t" "${assignments[@]}" "$GAME" "$@") >"$t/out" 2>"$t/err" || status=$?
  out=$(cat "$t/out") err=$(cat "$t/err")
}

usage_head="Usage: letrivo [--help | --version]"

# Each row: arguments; exit status; what stdout starts with; what stderr starts with
while IFS=';' read -r args want_status want_out want_err; do
  read -r -a argv <<<"$args"
  run -- "${argv[@]}"
  [ "$status" = "$want_status" ] || fail "letrivo $args: status $status, expected $want_status"
  [ "$want_out" != "letrivo $VERSION" ] || [ "$out" = "$want_out" ] || fail "letrivo $args: stdout '$out'"
  [[ "$out" == "$want_out"* ]] || fail "letrivo $args: stdout '$out'"
  [[ "$err" == "$want_err"* ]] || fail "letrivo $args: stderr '$err'"
  [ -z "$want_out" ] || [ -z "$err" ] || fail "letrivo $args: wrote to stderr too: '$err'"
  [ -z "$want_err" ] || [ -z "$out" ] || fail "letrivo $args: wrote to stdout too: '$out'"
done <<EOF_CASES
--help;0;$usage_head;
--version;0;letrivo $VERSION;
--helps;2;;$usage_head
-h;2;;$usage_head
--help --version;2;;$usage_head
play;2;;$usage_head
EOF_CASES
[ -z "$(ls "$t" | grep -v '^out$\|^err$')" ] || fail "the command line left files in the folder: $(ls "$t")"

# No display: one line naming what was looked at, status 1, within the 10 s.
no_display="Letrivo: no display to open the window on"
while IFS='|' read -r assignments want; do
  read -r -a env_args <<<"$assignments"
  run "${env_args[@]}" --
  [ "$status" = 1 ] || fail "with $assignments: status $status, expected 1"
  # A sanitizer build may add its own report after the game's line.
  [ "$(head -1 "$t/err")" = "$no_display ($want)" ] && [ "$(grep -c '^Letrivo' "$t/err")" = 1 ] ||
    fail "with $assignments: stderr was '$err'"
done <<'EOF_CASES'
 |DISPLAY is not set, WAYLAND_DISPLAY is not set
DISPLAY=:64999|DISPLAY is ":64999", WAYLAND_DISPLAY is not set
DISPLAY=:64999 WAYLAND_DISPLAY=nowhere|DISPLAY is ":64999", WAYLAND_DISPLAY is "nowhere"
EOF_CASES

# The player's own choice of a driver that shows nothing is not refused.
run SDL_VIDEODRIVER=offscreen --
[ "$status" = 124 ] || fail "SDL_VIDEODRIVER=offscreen: the game ended with status $status: $err"

[ "$failures" -eq 0 ] || exit 1
echo "command line and no-display cases passed"
