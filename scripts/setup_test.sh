#!/usr/bin/env bash
# A user who is not root and has no sudo, or a sudo that does not let them
# in, runs scripts/setup.sh with packages missing: it must name them and
# root's command to install them, and exit 1.
# The user's PATH holds only what setup.sh runs, and a dpkg-query that says
# two packages of the play set are not installed. Run as root, the check
# takes the nobody user (setpriv), and runs a copy of setup.sh, since nobody
# may not reach the clone (root's home is closed to others).
# Then, for each of a table of locales, apt in that language beside a sudo
# that lets the user in.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
chmod 755 "$bin"
setup=$bin/setup.sh
install -m 755 "$(dirname "$0")/setup.sh" "$setup"
for tool in bash id apt-cache; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
real_query=$(command -v dpkg-query)
cat >"$bin/dpkg-query" <<QUERY
#!/bin/sh
for a in "\$@"; do
  case \$a in librsvg2-bin|fonts-dejavu-core) printf 'unknown ok not-installed'; exit 1 ;; esac
done
exec "$real_query" "\$@"
QUERY
chmod 755 "$bin/dpkg-query"

as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# setup.sh as that user must end with status 1, naming both packages and
# root's command.
check() {
  local status=0 out missing command package
  out=$("${as_user[@]}" env -i PATH="$bin" HOME=/ "$setup" play 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$1: setup.sh ended with status $status, not 1:"$'\n'"$out"
  missing=$(grep 'missing: ' <<<"$out") || fail "$1: setup.sh names no missing package:"$'\n'"$out"
  command=$(grep -x '  apt-get update && apt-get install --no-install-recommends .*' <<<"$out") ||
    fail "$1: setup.sh does not give root's command:"$'\n'"$out"
  for package in fonts-dejavu-core librsvg2-bin; do
    if ! grep -qw -- "$package" <<<"$missing" || ! grep -qw -- "$package" <<<"$command"; then
      fail "$1: setup.sh leaves $package out:"$'\n'"$out"
    fi
  done
  echo "ok: $1, setup.sh names the missing packages and root's command, status 1"
}

check "without root and sudo"

# A user whom sudo does not let in, as sudo answers one with no terminal.
cat >"$bin/sudo" <<'SUDO'
#!/bin/sh
echo "Sorry, user $(id -un) may not run sudo." >&2
exit 1
SUDO
chmod 755 "$bin/sudo"
check "with a sudo that does not let the user in"

# apt run in the player's language, with a sudo that lets the user in and an
# apt-get that only notes what it was asked: for each locale, a missing
# package that apt has is installed, and one that apt does not know is
# named as such. apt-cache is the real one, reading this machine's lists.
. "$(dirname "$0")/locales.sh"
if ! LC_ALL=C apt-cache policy librsvg2-bin 2>/dev/null | grep 'Candidate: [^(]' >/dev/null; then
  echo "skipped: the locale cases, as apt's lists have no librsvg2-bin (apt-get update makes them)"
  exit 0
fi
locales=$bin/locales
mkdir "$locales"
printf '#!/bin/sh\n[ "$1" != -n ] || shift\nexec env "$@"\n' >"$bin/sudo"
printf '#!/bin/sh\necho "$*" >>"%s/asked"\n' "$bin" >"$bin/apt-get"
chmod 755 "$bin/sudo" "$bin/apt-get"
for tool in env true; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
# The copy knows one package more, which no archive has.
unknown=letrivo-no-such-package
sed "/^play_packages=($/a\\  $unknown" "$(dirname "$0")/setup.sh" >"$bin/setup_unknown.sh"
chmod 755 "$bin/setup_unknown.sh"
skipped=()
# locale
while read -r locale; do
  lang=(LANG="$locale")
  if [ "$locale" != C ]; then
    why=$(make_locale "$locales" "$locale") || { skipped+=("$locale: $why"); continue; }
    lang+=(LANGUAGE="${locale%%[_.]*}" LOCPATH="$locales")
  fi
  word=$(env "${lang[@]}" apt-cache policy librsvg2-bin | sed -n '3s/^ *\([^ ]*\) .*/\1/p')
  for script in setup.sh setup_unknown.sh; do
    : >"$bin/asked"
    chmod 666 "$bin/asked"
    status=0
    out=$("${as_user[@]}" env -i PATH="$bin" HOME=/ "${lang[@]}" "$bin/$script" play 2>&1) || status=$?
    installs=$(grep '^install ' "$bin/asked" || true)
    if [ "$script" = setup.sh ]; then
      [ "$status" -eq 0 ] && grep -qw -- librsvg2-bin <<<"$installs" ||
        fail "$locale: setup.sh did not install librsvg2-bin, which apt has (status $status):"$'\n'"$out"
    else
      [ "$status" -eq 1 ] && [ -z "$installs" ] &&
        grep -qx "setup: apt knows none of: $unknown" <<<"$out" ||
        fail "$locale: setup.sh did not stop at $unknown alone, which apt does not know (status $status):"$'\n'"$out"
    fi
  done
  echo "ok: $locale (apt says \"$word\"), setup.sh installs what apt has and names what it does not know"
done <<'EOF_CASES'
C
de_DE.UTF-8
tr_TR.UTF-8
ja_JP.UTF-8
EOF_CASES
for s in "${skipped[@]}"; do echo "skipped: $s"; done
