#!/usr/bin/env bash
# Runs the launcher against a stand-in game that records where it was started,
# that folder's mode and the umask, under the environments a desktop or a
# hostile caller may hand it. Usage: launcher_test.sh <letrivo-launcher>
# The "A && B || fail" checks are meant: fail runs when any part is false.
# shellcheck disable=SC2015
set -euo pipefail
# What the tools here print is read in a known language.
export LC_ALL=C.UTF-8
unset LANGUAGE

src=$(realpath "$1")
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A prefix with the launcher and a stand-in game beside it, as installed.
mkdir -p "$t/prefix/bin"
install -m 755 "$src" "$t/prefix/bin/letrivo-launcher"
launcher=$t/prefix/bin/letrivo-launcher
cat >"$t/prefix/bin/letrivo" <<'GAME'
#!/bin/sh
# The kernel's name for the folder: a removed one's ends in " (deleted)".
printf '%s\n%s\n%s\n%s\n' "$(command -p readlink /proc/$$/cwd)" "$(umask)" "$*" "$(command -p stat -c %a .)" >"$RESULT"
GAME
chmod +x "$t/prefix/bin/letrivo"

# Runs a command under a bare environment plus the given assignments; sets
# status, ran_in (the stand-in's working directory, empty if it never ran),
# ran_umask, ran_args and ran_mode (its folder's).
run() {
  rm -f "$t/result"
  status=0
  (cd "$t" && umask 022 && exec timeout 10 env -i RESULT="$t/result" PATH=/usr/bin:/bin "$@") >"$t/out" 2>&1 || status=$?
  ran_in="" ran_umask="" ran_args="" ran_mode=""
  if [ -f "$t/result" ]; then
    { read -r ran_in; read -r ran_umask; read -r ran_args; read -r ran_mode; } <"$t/result"
  fi
}

# Each row: name | env assignments separated by ";" | the folder the game must
# run in, or "no scores" where no data folder can be made: the game then
# starts all the same in a removed read-only folder, which takes no table,
# and the launcher says why.
weird="$t/x d/*/\$(touch $t/pwned)"
cases=(
  "default folder|HOME=$t/home1|$t/home1/.local/share/letrivo"
  "absolute XDG_DATA_HOME|HOME=$t/home2;XDG_DATA_HOME=$t/data2|$t/data2/letrivo"
  "relative XDG_DATA_HOME is ignored|HOME=$t/home3;XDG_DATA_HOME=data3|$t/home3/.local/share/letrivo"
  "empty XDG_DATA_HOME is ignored|HOME=$t/home4;XDG_DATA_HOME=|$t/home4/.local/share/letrivo"
  "spaces, globs and \$( ) stay literal|HOME=$t/home5;XDG_DATA_HOME=$weird|$weird/letrivo"
  "no HOME and no XDG_DATA_HOME|XDG_DATA_HOME=rel|no scores"
  "relative HOME|HOME=home6|no scores"
  "XDG_DATA_HOME alone is enough|XDG_DATA_HOME=$t/data7|$t/data7/letrivo"
  "XDG_DATA_HOME under a folder no one may make|XDG_DATA_HOME=/proc/letrivo-none|no scores"
)
# Root may write into a folder of mode 555, so only an ordinary user's home
# of that mode takes no data folder.
if [ "$(id -u)" -ne 0 ]; then
  mkdir -p "$t/home13" && chmod 555 "$t/home13"
  cases+=("a home of mode 555|HOME=$t/home13|no scores")
fi
for row in "${cases[@]}"; do
  IFS='|' read -r name assignments want <<<"$row"
  IFS=';' read -r -a envs <<<"$assignments"
  for e in "${envs[@]}"; do
    case $e in HOME=/*) mkdir -p "${e#HOME=}" ;; esac
  done
  run "${envs[@]}" "$launcher"
  if [ "$want" = "no scores" ]; then
    [ "$status" -eq 0 ] && [ "${ran_in% (deleted)}" != "$ran_in" ] && [ "$ran_mode" = 500 ] ||
      fail "$name: status $status, the game ran in '$ran_in' of mode '$ran_mode', not a removed read-only folder"
    grep -q '^letrivo-launcher: .*, so the scores will not be kept$' "$t/out" ||
      fail "$name: no message says why: $(cat "$t/out")"
    continue
  fi
  [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$t/out")"
  [ "$ran_in" = "$want" ] || fail "$name: the game ran in '$ran_in', expected '$want'"
  [ -d "$want" ] && [ "$(stat -c %a "$want")" = 700 ] ||
    fail "$name: '$want' is not a folder of mode 700"
  # The umask that keeps new folders private must not reach the game.
  [ "$ran_umask" = 0022 ] || fail "$name: the game got umask $ran_umask"
done
[ ! -e "$t/pwned" ] || fail "a command inside XDG_DATA_HOME was run"
# Parents the launcher makes are private as well, as the XDG rules ask.
[ "$(stat -c %a "$t/home1/.local")" = 700 ] || fail "a new ~/.local is not mode 700"

# A folder the player already has keeps its mode.
mkdir -p "$t/data8/letrivo" && chmod 755 "$t/data8/letrivo"
run XDG_DATA_HOME="$t/data8" "$launcher"
[ "$ran_in" = "$t/data8/letrivo" ] && [ "$(stat -c %a "$t/data8/letrivo")" = 755 ] ||
  fail "an existing folder was not used as it is (ran in '$ran_in')"

# A data path taken by a file cannot be entered, and nothing is left behind
# for the folder the game ran in instead.
mkdir -p "$t/data9" "$t/tmp9" && touch "$t/data9/letrivo"
run XDG_DATA_HOME="$t/data9" TMPDIR="$t/tmp9" "$launcher"
[ "$status" -eq 0 ] && [ "$ran_in" != "${ran_in#"$t/tmp9/"}" ] && [ -z "$(ls -A "$t/tmp9")" ] ||
  fail "a file in place of the data folder: status $status, ran in '$ran_in', left: $(ls -A "$t/tmp9")"

# A doctored PATH and CDPATH cannot swap the game or the tools the launcher
# uses, and a relative or symlinked launcher path still finds its own game.
mkdir -p "$t/evil/bin" "$t/games"
for tool in letrivo mkdir readlink; do
  printf '#!/bin/sh\ntouch %q\n' "$t/pwned" >"$t/evil/bin/$tool"
  chmod +x "$t/evil/bin/$tool"
done
ln -s "$launcher" "$t/games/letrivo"
for how in "$launcher" prefix/bin/letrivo-launcher ./prefix/bin/letrivo-launcher "$t/games/letrivo"; do
  run XDG_DATA_HOME="$t/data10" PATH="$t/evil/bin:/usr/bin:/bin" CDPATH="$t/evil" "$how"
  [ "$status" -eq 0 ] && [ "$ran_in" = "$t/data10/letrivo" ] ||
    fail "started as $how with a doctored PATH: status $status, ran in '$ran_in': $(cat "$t/out")"
done
[ ! -e "$t/pwned" ] || fail "a program from the doctored PATH was run"

# The command line: --help and a mistake are answered without making the
# data folder or starting the game; --version is the game's own answer.
while IFS=';' read -r args want_status stream; do
  read -r -a argv <<<"$args"
  rm -f "$t/result"
  status=0
  (cd "$t" && exec timeout 10 env -i RESULT="$t/result" PATH=/usr/bin:/bin XDG_DATA_HOME="$t/data12" \
    "$launcher" "${argv[@]}") >"$t/stdout" 2>"$t/stderr" || status=$?
  [ "$status" -eq "$want_status" ] || fail "letrivo-launcher $args: status $status, expected $want_status"
  grep -q '^Usage: letrivo-launcher \[--help | --version\]$' "$t/$stream" ||
    fail "letrivo-launcher $args: no usage on $stream: $(cat "$t/stdout" "$t/stderr")"
  [ ! -e "$t/result" ] && [ ! -e "$t/data12" ] ||
    fail "letrivo-launcher $args: started the game or made its folder"
done <<'EOF_CASES'
--help;0;stdout
--version --help;2;stderr
--helps;2;stderr
play;2;stderr
EOF_CASES
run XDG_DATA_HOME="$t/data12" "$launcher" --version
[ "$status" -eq 0 ] && [ "$ran_args" = --version ] && [ ! -e "$t/data12" ] ||
  fail "letrivo-launcher --version: status $status, the game got '$ran_args'"

# Without the game beside it, the launcher says so instead of finding another.
rm "$t/prefix/bin/letrivo"
run XDG_DATA_HOME="$t/data11" PATH="$t/evil/bin:/usr/bin:/bin" "$launcher"
[ "$status" -ne 0 ] && grep -q 'the game is missing' "$t/out" && [ ! -e "$t/pwned" ] ||
  fail "a missing game was not reported: status $status: $(cat "$t/out")"

[ "$failures" -eq 0 ] || exit 1
echo "launcher: all cases passed"
