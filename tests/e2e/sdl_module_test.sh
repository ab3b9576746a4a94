#!/usr/bin/env bash
# The SDL window's module: the game links no libSDL2, and loads the module
# from beside itself or from its installed place relative to itself, never
# from the current folder or the environment. The first place that holds
# anything is the module's: a missing or broken module (unreadable, empty,
# truncated anywhere, not a library, without the entry, made for another
# build) ends the game with one line naming every place looked at and what
# was found there, and status 1, never a crash inside the loader. No
# display is given, so a game whose module loaded ends with the no-display
# line: the module's every symbol was bound in the real game by then.
# Usage: sdl_module_test.sh GAME MODULE MODULE_FROM_BIN MODULE_DIR OTHER_VERSION_MODULE
set -euo pipefail
GAME=$1 MODULE=$2 FROM_BIN=$3 INSTALLED=$4 OTHER_VERSION=$5
export LC_ALL=C.UTF-8
t=$(mktemp -d)
trap 'chmod -R u+rwx "$t"; rm -rf "$t"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
! needed "$GAME" | grep -q '^libSDL2' || fail "the game links libSDL2: $(needed "$GAME" | tr '\n' ' ')"
needed "$MODULE" | grep -q '^libSDL2' || fail "the module does not link libSDL2"

no_display="Letrivo: no display to open the window on"
cannot_load="Letrivo: cannot open a window: cannot load letrivo-sdl.so:"
libm=$(ldd "$GAME" | awk '$1 ~ /^libm\.so/ { print $3 }')
# Where the module's last segment ends: the loader maps nothing after it.
segments_end=$(readelf -lW "$MODULE" | awk '$1 == "LOAD" || $1 == "DYNAMIC" { print $2, $5 }' |
  while read -r offset size; do echo $((offset + size)); done | sort -n | tail -1)
[ "${segments_end:-0}" -gt 4096 ] || fail "no segments found in the module: '$segments_end'"
truncated_need="truncated: $((segments_end / 2)) bytes, where its program headers need $segments_end"

# Puts $1 in place at $2: "module", "none", "garbage" (a text longer than
# an ELF header), "empty", "nomark"
# (an ELF library without the module's entry), "other" (a module made for
# another build), "folder", "loop" (a symbolic link to itself: unreadable,
# root or not), "closed" (the module, readable by nobody), "cut:N" (the
# module's first N bytes).
place() {
  case $1 in
    module) cp "$MODULE" "$2" ;;
    none) ;;
    garbage) for _ in 1 2 3 4 5 6; do echo "not a library, longer than an ELF header"; done >"$2" ;;
    empty) : >"$2" ;;
    nomark) cp "$libm" "$2" ;;
    other) cp "$OTHER_VERSION" "$2" ;;
    folder) mkdir "$2" ;;
    loop) ln -s "$2" "$2" ;;
    closed) cp "$MODULE" "$2" && chmod 000 "$2" ;;
    cut:*) head -c "${1#cut:}" "$MODULE" >"$2" ;;
  esac
}

# Each case: its name; what goes beside the game; what goes in its
# installed place; the whole first line on stderr, or its start when it
# ends in "...". Run from a folder holding a broken module, with that
# folder in the loader's path too.
cases="beside the game|module|none|$no_display...
installed beside bin/|none|module|$no_display...
the build tree's first|module|garbage|$no_display...
cut after its segments: the loader needs no more|cut:$segments_end|none|$no_display...
nowhere|none|none|$cannot_load @BESIDE@: no such file; @INSTALLED@: no such file; @CONFIGURED@: no such file
not a library|garbage|module|$cannot_load @BESIDE@: not a library (no ELF header)
empty|empty|module|$cannot_load @BESIDE@: an empty file
unreadable|loop|module|$cannot_load @BESIDE@: cannot be read: Too many levels of symbolic links
a folder in its place|folder|module|$cannot_load @BESIDE@: not a regular file
cut in its ELF header|cut:40|module|$cannot_load @BESIDE@: not a library (40 bytes)
cut in its program headers|cut:100|module|$cannot_load @BESIDE@: truncated: 100 bytes, where its program headers need ...
cut in its segments|cut:$((segments_end / 2))|module|$cannot_load @BESIDE@: $truncated_need
a library without the entry|nomark|none|$cannot_load @BESIDE@: undefined symbol: letrivo_sdl_window
made for another build|other|module|$cannot_load @BESIDE@: made for another build of the game (version 2, expected 1)
broken where installed|none|garbage|$cannot_load @BESIDE@: no such file; @INSTALLED@: not a library (no ELF header)"
# Root reads a file whatever its mode.
[ "$(id -u)" -eq 0 ] ||
  cases+=$'\n'"readable by nobody|closed|module|$cannot_load @BESIDE@: cannot be read: Permission denied"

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
  if [[ "$want" == *"$INSTALLED/"* ]] && [ -e "$INSTALLED/letrivo-sdl.so" ]; then
    echo "skipped '$name': a module is installed at $INSTALLED"
    continue
  fi
  status=0
  (cd "$root/cwd" && exec timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    XDG_RUNTIME_DIR="$t" LD_LIBRARY_PATH="$root/cwd" "$root/bin/letrivo") 2>"$t/err" || status=$?
  first=$(head -1 "$t/err")
  if [[ "$want" == *... ]]; then
    [[ "$first" == "${want%...}"* ]] || fail "$name: stderr '$first', expected '$want'"
  else
    [ "$first" = "$want" ] || fail "$name: stderr '$first', expected '$want'"
  fi
  [ "$status" = 1 ] || fail "$name: status $status, expected 1; stderr: $(cat "$t/err")"
  # A sanitizer build may add its own report after the game's line.
  [ "$(grep -c '^Letrivo' "$t/err")" = 1 ] || fail "$name: more than one line: $(cat "$t/err")"
  echo "$name: status $status: $first"
done <<<"$cases"

[ "$failures" -eq 0 ] || exit 1
echo "the module is loaded from the game's own places alone; a missing or broken one is named"
