#!/usr/bin/env bash
# The SDL window's module: the game links no libSDL2, and loads the module
# from beside itself or from its installed place relative to itself, never
# from the current folder or the environment; a missing or broken module
# ends the game with one line naming the file, and status 1. No display is
# given, so a game whose module loaded ends with the no-display line: the
# module's every symbol was bound in the real game by then.
# Usage: sdl_module_test.sh GAME MODULE MODULE_FROM_BIN MODULE_DIR
set -euo pipefail
# What the tools here print is read in a known language.
export LC_ALL=C.UTF-8
unset LANGUAGE
GAME=$1 MODULE=$2 FROM_BIN=$3 INSTALLED=$4
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
! needed "$GAME" | grep -q '^libSDL2' || fail "the game links libSDL2: $(needed "$GAME" | tr '\n' ' ')"
needed "$MODULE" | grep -q '^libSDL2' || fail "the module does not link libSDL2"

no_display="Letrivo: no display to open the window on"
cannot_load="Letrivo: cannot open a window: cannot load"
libm=$(ldd "$GAME" | awk '$1 ~ /^libm\.so/ { print $3 }')

# Lays out a copy of the game in $t/<case>/bin with the given files, runs
# it from a folder holding a broken module, with that folder in the loader's
# path too, and checks the first line on stderr.
#   $1 case; $2 what goes beside the game; $3 what goes in its installed
#   place; each "module", "garbage", "nomark" (an ELF library without the
#   module's entry) or "none"; $4 the line stderr must start with.
place() {
  case $1 in
    module) cp "$MODULE" "$2" ;;
    garbage) echo "not a library" >"$2" ;;
    nomark) cp "$libm" "$2" ;;
    none) ;;
  esac
}
while IFS='|' read -r name beside installed want; do
  root=$t/$name
  mkdir -p "$root/bin" "$root/bin/$FROM_BIN" "$root/cwd"
  cp "$GAME" "$root/bin/letrivo"
  place "$beside" "$root/bin/letrivo-sdl.so"
  place "$installed" "$root/bin/$FROM_BIN/letrivo-sdl.so"
  echo "not a library" >"$root/cwd/letrivo-sdl.so"
  want=${want//@BESIDE@/$root/bin/letrivo-sdl.so}
  want=${want//@INSTALLED@/$root/bin/$FROM_BIN/letrivo-sdl.so}
  want=${want//@CONFIGURED@/$INSTALLED/letrivo-sdl.so}
  if [[ "$want" == *"$INSTALLED"* ]] && [ -e "$INSTALLED/letrivo-sdl.so" ]; then
    echo "skipped '$name': a module is installed at $INSTALLED"
    continue
  fi
  status=0
  (cd "$root/cwd" && exec timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    XDG_RUNTIME_DIR="$t" LD_LIBRARY_PATH="$root/cwd" "$root/bin/letrivo") 2>"$t/err" || status=$?
  first=$(head -1 "$t/err")
  [ "$status" = 1 ] || fail "$name: status $status, expected 1; stderr: $(cat "$t/err")"
  [[ "$first" == "$want"* ]] || fail "$name: stderr '$first', expected '$want...'"
  # A sanitizer build may add its own report after the game's line.
  [ "$(grep -c '^Letrivo' "$t/err")" = 1 ] || fail "$name: more than one line: $(cat "$t/err")"
done <<EOF_CASES
beside the game|module|none|$no_display
installed beside bin/|none|module|$no_display
the build tree's first|module|garbage|$no_display
nowhere|none|none|$cannot_load @CONFIGURED@: @CONFIGURED@: cannot open shared object file
not a library|garbage|module|$cannot_load @BESIDE@: @BESIDE@: 
a library without the entry|nomark|none|$cannot_load @BESIDE@: @BESIDE@: undefined symbol: letrivo_sdl_window
broken where installed|none|garbage|$cannot_load @INSTALLED@: @INSTALLED@: 
EOF_CASES

[ "$failures" -eq 0 ] || exit 1
echo "the module is loaded from the game's own places alone; a missing or broken one is named"
