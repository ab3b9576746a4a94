#!/usr/bin/env bash
# Tries the README's two commands as a newcomer would, on a fresh minimal
# Debian RELEASE (bookworm, trixie, ...): a debootstrap minbase chroot with
# sudo, a new ordinary user "player" whom sudoers lets run anything, and a
# clean clone of this repository's HEAD in that user's home. Each command
# runs in the user's login environment (su -l: the login's own PATH, with no
# sbin, and the machine's locale from /etc/default/locale, POSIX unless
# --locale gives one): first ./play.sh with no display,
# which must install only the play set, build, and end with the game's own
# "no display" line and status 1; then ./test.sh; then the README's recipe
# for the Debian package, as written, which must leave letrivo installed.
# Prints how many packages each set brought in and the time of each step.
#
# Usage (as root):
#   scripts/fresh_debian.sh [--root] [--breeze] [--locale L] [--home NAME] RELEASE [MIRROR]
#   --root    the same as root, with the clone in /root (a folder only root
#             may enter), and no sudo
#   --breeze  KDE's Breeze cursors installed and made the default cursor
#             theme before ./test.sh, as on a KDE desktop
#   --locale  the machine's language, such as de_DE.UTF-8: made with Debian's
#             locales package and set in /etc/default/locale (LANG, and
#             LANGUAGE as a desktop sets it), as the installer leaves it
#   --home    the user's home folder /home/NAME, whose name may hold spaces
# The debootstrap result is kept in $LETRIVO_FRESH_CACHE (default
# /var/cache/letrivo-fresh/RELEASE) and copied for each run, so a rerun
# skips it; delete that folder to start from a new one. LETRIVO_FRESH_UID
# gives the user that uid (Orca starts no second screen reader for one uid,
# and runs side by side share /proc). LETRIVO_JOBS is
# passed on to ./test.sh, set on its command line as a user would. Everything
# mounted or made for the run is removed on every way out; the cache stays.
set -euo pipefail
# What the tools here print is read in a known language.
export LC_ALL=C.UTF-8
unset LANGUAGE
as_root="" breeze="" locale="" home_name=player
usage="usage: $0 [--root] [--breeze] [--locale L] [--home NAME] RELEASE [MIRROR]"
while [ $# -gt 0 ]; do
  case $1 in
    --root) as_root=yes ;;
    --breeze) breeze=yes ;;
    --locale | --home)
      [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
      if [ "$1" = --locale ]; then locale=$2; else home_name=$2; fi
      shift ;;
    -*) echo "fresh_debian: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
case $home_name in */* | "" | . | ..) echo "fresh_debian: --home takes a folder name, not $home_name" >&2; exit 2 ;; esac
release=$1
mirror=${2:-}
[ "$(id -u)" -eq 0 ] || { echo "fresh_debian: debootstrap and chroot need root" >&2; exit 2; }
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${LETRIVO_FRESH_CACHE:-/var/cache/letrivo-fresh}/$release
user=player home=/home/$home_name
[ -z "$as_root" ] || user=root home=/root
clone=$home/letrivo

started=$SECONDS
run_name="$release as $user${locale:+ in $locale}"
step() { echo "== fresh $run_name: $* (at $((SECONDS - started)) s)"; }

if ! command -v debootstrap >/dev/null; then
  step "installing debootstrap"
  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
fi

if [ ! -x "$cache/bin/sh" ]; then
  step "debootstrap --variant=minbase into $cache"
  rm -rf "$cache.part"
  mkdir -p "$(dirname "$cache")"
  debootstrap --variant=minbase "$release" "$cache.part" ${mirror:+"$mirror"}
  mv "$cache.part" "$cache"
fi

work=$(mktemp -d /var/tmp/letrivo-fresh-"$release".XXXXXX)
root=$work/root
mounted=()

# Ends what still runs inside the chroot, then unmounts in reverse order,
# and removes the folder only once nothing is mounted below it.
end_inside() {
  local link p
  for p in /proc/[0-9]*; do
    link=$(readlink "$p/root" 2>/dev/null) || continue
    [ "$link" != "$root" ] || kill -9 "${p#/proc/}" 2>/dev/null || true
  done
}
cleanup() {
  local status=$? i
  end_inside
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  if findmnt -rn -o TARGET | grep "^$root" >/dev/null; then
    echo "fresh_debian: still mounted below $root; left in place" >&2
  else
    rm -rf --one-file-system "$work"
  fi
  echo "== fresh $run_name: finished with status $status after $((SECONDS - started)) s"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

step "copying the base system"
cp -a "$cache" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp /etc/hosts "$root/etc/hosts"

bind() {
  mkdir -p "$root/$2"
  mount "${@:3}" "$1" "$root/$2"
  mounted+=("$root/$2")
}
bind proc proc -t proc
bind /dev dev --bind
bind /dev/pts dev/pts --bind
bind tmpfs dev/shm -t tmpfs
bind sysfs sys -t sysfs

# As root, for setting the machine up.
in_chroot() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    TERM=dumb "$@"
}

# The command line $1 in the user's login shell, in the clone, with no
# display: the login sets PATH, HOME and the rest as for the user's first
# session.
as_user() {
  chroot "$root" /usr/bin/env -i TERM=dumb /bin/su -l "$user" -c "cd ~/letrivo && $1"
}

if [ -n "$locale" ]; then
  step "the machine's language, $locale"
  in_chroot sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends locales' >/dev/null
  echo "$locale ${locale#*.}" >>"$root/etc/locale.gen"
  in_chroot locale-gen >/dev/null
  printf 'LANG=%s\nLANGUAGE=%s\n' "$locale" "${locale%%.*}:${locale%%_*}" >"$root/etc/default/locale"
fi

if [ -z "$as_root" ]; then
  step "sudo, and the new user $user whom it lets in"
  in_chroot sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sudo' >/dev/null
  in_chroot useradd ${LETRIVO_FRESH_UID:+--uid "$LETRIVO_FRESH_UID"} --create-home --home-dir "$home" --shell /bin/bash "$user"
  echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
  chmod 440 "$root/etc/sudoers.d/$user"
fi
step "a clean clone in $clone"
git clone --quiet --no-hardlinks "$repo" "$root$clone"
in_chroot chown -R "$user:" "$clone"
echo "as $user: $(as_user 'echo "PATH=$PATH LANG=${LANG:-} LANGUAGE=${LANGUAGE:-} LC_ALL=${LC_ALL:-}, umask $(umask), in $PWD, $(stat -c %a ~) home"')"

# What a set brought in, from dpkg's own list (apt's summary is in the
# user's language): the packages installed since the last count, and their
# installed size.
installed_list() {
  in_chroot dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package} ${Installed-Size}\n' | awk '$1 == "ii" { print $2, $3 }' | sort
}
# Sets brought to what the set brought in since the last call (not in a
# command substitution, whose subshell would keep the count from moving on).
counted=$(installed_list)
new_packages() {
  local now
  now=$(installed_list)
  brought=$(comm -13 <(printf '%s\n' "$counted") <(printf '%s\n' "$now") |
    awk '{ n++; kib += $2 } END { printf "%d packages, %.0f MB on disk\n", n, kib * 1024 / 1e6 }')
  counted=$now
}

# A child that has exited stays a zombie until waited for.
running() {
  local state=""
  read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" && [ "$state" != Z ]
}

# ./play.sh ends in the game itself (it execs it): once the game runs, it has
# 20 s to say that it has no display and end.
step "./play.sh with no display"
play_log=$work/play.log
as_user 'exec ./play.sh' >"$play_log" 2>&1 </dev/null &
play_pid=$!
# The game's process, once ./play.sh has come to it.
game_pid() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/exe" 2>/dev/null)" = "$root$clone/build-release/letrivo" ] && echo "${p#/proc/}" && return
  done
  return 0
}
deadline=$((SECONDS + 1800)) game_deadline="" game=""
while running "$play_pid"; do
  if [ -z "$game" ]; then
    game=$(game_pid)
    [ -z "$game" ] || game_deadline=$((SECONDS + 20))
  fi
  if [ $SECONDS -ge "${game_deadline:-$deadline}" ]; then
    echo "fresh_debian: ./play.sh was still running at its deadline; ended" >>"$play_log"
    # A game that does not end on SIGTERM within 5 s is ended for good.
    if [ -n "$game" ] && [ $SECONDS -lt $((${game_deadline:-0} + 5)) ]; then
      kill "$game" 2>/dev/null || true
    else
      end_inside
    fi
  fi
  sleep 0.5
done
play_status=0
wait "$play_pid" || play_status=$?
new_packages
echo "play set: $brought"
echo "debconf's complaints of no frontend in ./play.sh's output: $(grep -c '^debconf: unable to initialize frontend' "$play_log" || true)"
play_ok=yes
said=$(tail -n 5 "$play_log" | grep DISPLAY | tail -n 1) || true
if [ $play_status -ne 1 ] || [ -z "$said" ]; then
  play_ok=""
  echo "FAIL: ./play.sh ended with status $play_status, not 1 with the game's no-display line. Its last lines:"
  tail -n 15 "$play_log"
else
  echo "ok: ./play.sh built the game, which said: $said"
fi
test_tools=$(in_chroot dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' 2>/dev/null |
  awk '$1 == "ii" && $2 ~ /^(xvfb|clang|weston|lintian|imagemagick|libgtest-dev)(:|$)/ { print $2 }')
[ -z "$test_tools" ] || { play_ok=""; echo "FAIL: ./play.sh installed test tools: $test_tools"; }

if [ -n "$breeze" ]; then
  step "Breeze's cursors, the default cursor theme"
  in_chroot sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends breeze-cursor-theme' >/dev/null
  # Debian 12's package makes itself the system's default cursor theme (the
  # x-cursor-theme alternative); Debian 13's does not. Plasma names its theme
  # in the user's own default, which comes first wherever it is set.
  if in_chroot update-alternatives --list x-cursor-theme 2>/dev/null | grep breeze_cursors >/dev/null; then
    in_chroot update-alternatives --set x-cursor-theme /etc/X11/cursors/breeze_cursors.theme
  fi
  as_user 'mkdir -p ~/.icons/default && printf "[Icon Theme]\nInherits=breeze_cursors\n" >~/.icons/default/index.theme'
  echo "default cursor theme: $(as_user 'cat ~/.icons/default/index.theme' | grep '^Inherits')"
  new_packages # not the test set's
fi

step "./test.sh"
test_log=$work/test.log
test_status=0
as_user "${LETRIVO_JOBS:+LETRIVO_JOBS=$LETRIVO_JOBS }./test.sh" </dev/null 2>&1 | tee "$test_log" || test_status=$?
new_packages
echo "test set, added to the play set: $brought"

# The README's recipe for the package, its fenced block that runs cpack, as
# a player types it, answering yes to apt.
step "the README's package recipe"
recipe=$(awk '/^```/ { if (inside) { if (block ~ /cpack/) { printf "%s", block; exit } inside = 0 }
                     else { inside = 1; block = "" }; next }
              inside { block = block $0 "\n" }' "$root$clone/README.md")
package_ok=""
if [ -z "$recipe" ]; then
  echo "FAIL: the README has no block that runs cpack"
else
  # Root has no sudo here, and the README tells root to leave it out.
  [ -z "$as_root" ] || recipe=$(sed 's/^sudo //' <<<"$recipe")
  printf '%s\n' "$recipe" | sed 's/^/  /'
  if as_user "yes | bash -e -c $(printf '%q' "$recipe")" </dev/null >"$work/package.log" 2>&1 &&
    in_chroot dpkg-query -W -f='${Status} ${Version}' letrivo | grep -q '^install ok installed' &&
    in_chroot /usr/games/letrivo --version; then
    package_ok=yes
    echo "ok: the recipe built and installed $(in_chroot dpkg-query -W -f='${Package} ${Version}' letrivo)"
  else
    echo "FAIL: the recipe did not install letrivo. Its last lines:"
    tail -n 20 "$work/package.log"
  fi
fi
step "done: ./play.sh $([ -n "$play_ok" ] && echo passed || echo FAILED), ./test.sh status $test_status, package recipe ${package_ok:-FAILED}"
[ -n "$play_ok" ] && [ $test_status -eq 0 ] && [ -n "$package_ok" ]
