#!/usr/bin/env bash
# Installs the game the two ways a player can, checks what lands on disk
# (Debian's games layout in the package, bin/ in a plain prefix), renders the
# manual pages with every groff warning on, runs lintian on the package, and
# starts the installed launcher under an X server to see the window come up,
# drawn by the installed SDL window module, in the per-user data folder and
# close with status 0.
# Usage: scripts/package_test.sh [build dir]   (tests on; default: build)
# The "A && B || fail" checks are meant: fail runs when any part is false.
# shellcheck disable=SC2015
set -euo pipefail
# What the tools here print is read in a known language.
export LC_ALL=C.UTF-8
unset LANGUAGE
cd "$(dirname "$0")/.."
# dpkg -i looks for ldconfig and start-stop-daemon, which an ordinary
# user's PATH leaves out with the rest of sbin.
export PATH=$PATH:/usr/sbin:/sbin
# The umask Debian 13 gives its users, under which the folders of an install
# and of the package must still be 755, as Debian's policy asks.
umask 002

build=$(realpath "${1:-build}")
id=org.letrivo.Letrivo
xclose=$build/tests/e2e/xclose

tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

[ -f "$build/CMakeCache.txt" ] || fail "$build is not a configured build folder"
cmake --build "$build" --target letrivo letrivo_sdl_window xclose letrivo_icons letrivo_docs >/dev/null
# The SDL window's module, relative to the prefix, as the build installs it.
module=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")/games/letrivo/letrivo-sdl.so
[ -x "$xclose" ] || fail "no $xclose; configure with LETRIVO_TESTS=ON"

if [ -z "${DISPLAY:-}" ]; then
  . scripts/xvfb.sh
  start_xvfb 1024x768x24 || fail "no X server to start the installed game under"
  pids+=("$xvfb_pid")
fi

pages=(letrivo letrivo-launcher)

# Everything a tree must hold, relative to its prefix, and nothing more:
# the executables in <bindir>, the SDL window's module, and with "doc" the
# package's changelog and copyright.
expected_files() {
  local bindir=$1 doc=${2:-}
  printf '%s\n' "$bindir/letrivo" "$bindir/letrivo-launcher" "$module" \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg"
  for n in 16 32 48 64 128 256; do echo "share/icons/hicolor/${n}x$n/apps/$id.png"; done
  for page in "${pages[@]}"; do echo "share/man/man6/$page.6.gz"; done
  [ -z "$doc" ] || printf '%s\n' share/doc/letrivo/changelog.gz share/doc/letrivo/copyright
}

# man finds each page in the tree's own man folder, and it renders with every
# groff warning on and nothing on standard error, both through groff -ww and
# through man -l.
check_pages() {
  local prefix=$1 what=$2 page file found
  for page in "${pages[@]}"; do
    file=$prefix/share/man/man6/$page.6.gz
    found=$(MANPATH="$prefix/share/man" man -w 6 "$page" 2>&1) && [ "$found" = "$file" ] ||
      fail "$what: man -w 6 $page gives '$found', not $file"
    zcat "$file" | groff -man -ww -Tutf8 >"$tmp/page.txt" 2>"$tmp/page.err" ||
      fail "$what: groff fails on $page.6:"$'\n'"$(cat "$tmp/page.err")"
    [ ! -s "$tmp/page.err" ] || fail "$what: groff -ww warns about $page.6:"$'\n'"$(cat "$tmp/page.err")"
    MANWIDTH=80 man --warnings=w -l "$file" >"$tmp/page.txt" 2>"$tmp/page.err" ||
      fail "$what: man -l fails on $page.6:"$'\n'"$(cat "$tmp/page.err")"
    [ ! -s "$tmp/page.err" ] || fail "$what: man -l warns about $page.6:"$'\n'"$(cat "$tmp/page.err")"
    grep -q "^ *$page - " "$tmp/page.txt" && grep -q '^EXIT STATUS' "$tmp/page.txt" && grep -q '^FILES' "$tmp/page.txt" ||
      fail "$what: $page.6 renders without its NAME line, EXIT STATUS or FILES"
  done
  ok "$what: man -w finds ${pages[*]} in man6; groff -ww and man -l render them with nothing on stderr"
}

# AppStream 1.0 warns when a component links no homepage. The project has
# none yet, and an invented one would be worse than the warning, so that one
# warning is accepted, by its name; older AppStream does not give it.
accepted_appstream="W: $id:~: url-homepage-missing"

# appstreamcli <command> --no-net <path> finds no error and no warning but
# the accepted one. It fails on any warning, so its status alone cannot say.
appstream_passes() {
  local what=$1 out findings return_ok
  shift
  out=$(appstreamcli "$1" --no-net --no-color "${@:2}" 2>&1) && return_ok=yes || return_ok=""
  findings=$(sed -n 's/^ *\([EW]: \)/\1/p' <<<"$out")
  [ -z "$findings" ] && [ -n "$return_ok" ] || [ "$findings" = "$accepted_appstream" ] ||
    fail "$what: appstreamcli $1 rejects the metainfo:"$'\n'"$out"
  ok "$what: appstreamcli $1 --no-net passes with no errors or warnings${findings:+ but the accepted $findings}"
}

# The installed tree holds just the game's files, each well-formed.
check_tree() {
  local prefix=$1 what=$2 bindir=$3 doc=${4:-}
  diff <(expected_files "$bindir" "$doc" | sort) <(cd "$prefix" && find . -type f -printf '%P\n' | sort) >"$tmp/diff" ||
    fail "$what holds other files than the game's (< missing, > extra):"$'\n'"$(cat "$tmp/diff")"
  [ -x "$prefix/$bindir/letrivo" ] && [ -x "$prefix/$bindir/letrivo-launcher" ] ||
    fail "$what: $bindir/ is not executable"
  readelf -d "$prefix/$module" | grep -q 'NEEDED.*\[libSDL2' && ! readelf -d "$prefix/$bindir/letrivo" | grep -q 'NEEDED.*\[libSDL2' ||
    fail "$what: libSDL2 is not linked by the module alone"
  ok "$what holds the game and the launcher in $bindir/, the SDL window's module in ${module%/*}/ (libSDL2 linked there alone), the desktop entry, the metainfo, 7 icons," \
    "2 manual pages${doc:+, the changelog and the copyright}, nothing else"
  check_pages "$prefix" "$what"

  local desktop=$prefix/share/applications/$id.desktop
  desktop-file-validate "$desktop" || fail "$what: desktop-file-validate rejects $desktop"
  grep -qx 'Exec=letrivo-launcher' "$desktop" && grep -qx "Icon=$id" "$desktop" ||
    fail "$what: the desktop entry does not start the launcher with the installed icon"
  ok "$what: desktop-file-validate passes; Exec=letrivo-launcher, Icon=$id"

  appstream_passes "$what" validate "$prefix/share/metainfo/$id.metainfo.xml"

  for n in 16 32 48 64 128 256; do
    file "$prefix/share/icons/hicolor/${n}x$n/apps/$id.png" | grep -q "PNG image data, $n x $n," ||
      fail "$what: the ${n}x$n icon is not a $n by $n PNG"
  done
  ok "$what: each hicolor PNG has the size of its folder"
}

pixel_at() {
  timeout 10 import -window "$1" -crop "1x1+150+460" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -1
}

# Starts <launcher> from / with HOME=$tmp/home and the given XDG_DATA_HOME
# (or none), waits for the menu, checks the game runs in <folder>, closes it.
play_installed() {
  local launcher=$1 xdg=$2 want=$3 what=$4 pid wid status=0
  mkdir -p "$tmp/home"
  if [ "$xdg" = unset ]; then
    (cd / && exec env -u XDG_DATA_HOME HOME="$tmp/home" "$launcher") &
  else
    (cd / && exec env XDG_DATA_HOME="$xdg" HOME="$tmp/home" "$launcher") &
  fi
  pid=$!
  pids+=("$pid")
  wid=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Letrivo$' | head -1) ||
    fail "$what: no window titled Letrivo appeared"
  # The menu's "Exit Game" box is drawn once the game is past its start-up.
  for _ in $(seq 150); do [ "$(pixel_at "$wid")" = 000000 ] && break; sleep 0.2; done
  [ "$(pixel_at "$wid")" = 000000 ] || fail "$what: the menu was never drawn"
  # The launcher execs the game, so the window's process is the installed game.
  [ "$(readlink "/proc/$pid/exe")" = "$(realpath "$(dirname "$launcher")/letrivo")" ] ||
    fail "$what: the window belongs to $(readlink "/proc/$pid/exe"), not the installed game"
  # The window came from the installed module, not the build tree's.
  local installed_module
  installed_module=$(realpath "$(dirname "$launcher")/../$module")
  grep -qF " $installed_module" "/proc/$pid/maps" && ! grep -qF "$build/" "/proc/$pid/maps" ||
    fail "$what: the window's module mapped is not $installed_module:"$'\n'"$(grep -F letrivo-sdl "/proc/$pid/maps")"
  [ "$(readlink "/proc/$pid/cwd")" = "$want" ] ||
    fail "$what: the game runs in $(readlink "/proc/$pid/cwd"), not $want"
  [ "$(stat -c %a "$want")" = 700 ] || fail "$what: $want has mode $(stat -c %a "$want"), not 700"
  "$xclose" "$wid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$what: the game did not end when its window was closed"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$what: the game ended with status $status"
  ok "$what: menu shown from the installed module, game running in ${want#"$tmp"/} (mode 700), closed with status 0"
  rm -rf "${tmp:?}/home"
}

echo "-- cmake --install into a temporary prefix"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
check_tree "$tmp/prefix" "the cmake prefix" bin

echo "-- cpack -G DEB"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack failed:"$'\n'"$(cat "$tmp/cpack.log")"
# The build's own version, which grows with each commit between releases.
built_version=$("$build/letrivo" --version | sed -n 's/^letrivo //p')
deb=$tmp/cpack/letrivo_${built_version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$tmp/cpack")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = letrivo ] && [ "$(field Version)" = "$built_version" ] && [ "$(field Section)" = games ] ||
  fail "package $(field Package) $(field Version) in section $(field Section)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or no description"
depends=$(field Depends)
for need in libsdl2-2.0-0 libcairo2 libpango-1.0-0 libpangocairo-1.0-0 fonts-dejavu-core; do
  grep -qE "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
done
ok "$(basename "$deb"): $(stat -c %s "$deb") bytes, installed size $(field Installed-Size) KiB"
ok "Maintainer: $(field Maintainer); Section: $(field Section)"
ok "Depends: $depends"

# Debian's own checker: any error or warning fails the check; its infos and
# pedantic notes are shown. Newer lintian runs appstreamcli validate-tree,
# which fails on the accepted warning; the same run below stands in for it.
# Older lintian has no such check and no such tag to suppress.
skip=()
appstream_tag=appstream-metadata-validation-failed
suppressed=""
if lintian-explain-tags "$appstream_tag" >/dev/null 2>&1; then
  skip=(--suppress-tags "$appstream_tag")
  suppressed=" (suppressed: $appstream_tag, since appstreamcli fails on the accepted"
  suppressed+=" url-homepage-missing warning; the validate-tree run below stands in for it)"
fi
lintian --fail-on error,warning --info --pedantic "${skip[@]}" "$deb" >"$tmp/lintian.log" 2>&1 ||
  fail "lintian rejects the package:"$'\n'"$(cat "$tmp/lintian.log")"
! grep -qE '^[EW]: ' "$tmp/lintian.log" || fail "lintian reports:"$'\n'"$(cat "$tmp/lintian.log")"
ok "$(lintian --version): no errors or warnings$suppressed$(grep -E '^[IPX]: ' "$tmp/lintian.log" | sed 's/^/; /' | tr -d '\n')"

# apt resolves the declared dependencies against this machine's packages.
apt-get install --simulate "$deb" >"$tmp/apt.log" 2>&1 && grep -q '^Inst letrivo ' "$tmp/apt.log" ||
  fail "apt-get cannot install the package:"$'\n'"$(cat "$tmp/apt.log")"
ok "apt-get install --simulate $(basename "$deb"): $(grep -c '^Inst ' "$tmp/apt.log") package(s) to install, dependencies met"

echo "-- dpkg -i into a clean folder tree"
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
: >"$root/var/lib/dpkg/status"
# --path-include undoes any path-exclude of this machine's dpkg configuration
# (slim images drop man pages and docs), so the tree shows the whole package.
dpkg --instdir="$root" --admindir="$root/var/lib/dpkg" --force-not-root --force-depends \
  --path-include='*' -i "$deb" >"$tmp/dpkg.log" 2>&1 || fail "dpkg -i failed:"$'\n'"$(cat "$tmp/dpkg.log")"
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' letrivo | grep -qx 'install ok installed' ||
  fail "dpkg does not list letrivo as installed"
[ -z "$(find "$root" -path "$root/var" -prune -o -type f ! -path "$root/usr/*" -print)" ] ||
  fail "the package puts files outside /usr"
check_tree "$root/usr" "the dpkg tree" games doc
appstream_passes "the dpkg tree" validate-tree "$root"
doc=$root/usr/share/doc/letrivo
version=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l- -SVersion)
[ "$version" = "$(field Version)" ] || fail "the changelog's newest entry is $version, the package $(field Version)"
grep -qx 'Upstream-Name: Letrivo' "$doc/copyright" && grep -qx 'License: Expat' "$doc/copyright" &&
  cmp -s <(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' \
    "$doc/copyright" | sed 's/^ //; s/^\.$//') <(tail -n +5 LICENSE) ||
  fail "the copyright file does not name Letrivo under the Expat licence with the text of LICENSE"
ok "the dpkg tree: changelog.gz is for $version, copyright gives Letrivo under the Expat (MIT) licence"

echo "-- the installed launcher under X ($DISPLAY)"
play_installed "$root/usr/games/letrivo-launcher" unset "$tmp/home/.local/share/letrivo" \
  "dpkg tree, XDG_DATA_HOME unset"
play_installed "$root/usr/games/letrivo-launcher" "$tmp/data home" "$tmp/data home/letrivo" \
  "dpkg tree, XDG_DATA_HOME set"
play_installed "$tmp/prefix/bin/letrivo-launcher" unset "$tmp/home/.local/share/letrivo" \
  "cmake prefix, XDG_DATA_HOME unset"
echo "package check passed"
