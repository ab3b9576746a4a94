#!/usr/bin/env bash
# A user who is not root and has no sudo, or a sudo that does not let them
# in, runs scripts/setup.sh with packages missing: it must name them and
# root's command to install them, and exit 1.
# The user's PATH holds only what setup.sh runs, and a dpkg-query that says
# two packages of the play set are not installed. Run as root, the check
# takes the nobody user (setpriv), and runs a copy of setup.sh, since nobody
# may not reach the clone (root's home is closed to others).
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
exec $real_query "\$@"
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
