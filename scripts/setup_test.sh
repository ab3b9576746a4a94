#!/usr/bin/env bash
# A user who is not root and has no sudo runs scripts/setup.sh with packages
# missing: it must name them and root's command to install them, and exit 1.
# The user's PATH holds only what setup.sh runs, and a dpkg-query that says
# two packages of the play set are not installed. Run as root, the check
# takes the nobody user (setpriv).
set -euo pipefail
setup=$(realpath "$(dirname "$0")/setup.sh")
fail() { echo "FAIL: $*" >&2; exit 1; }

bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
chmod 755 "$bin"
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
status=0
out=$("${as_user[@]}" env -i PATH="$bin" HOME=/ "$setup" play 2>&1) || status=$?

[ "$status" -eq 1 ] || fail "setup.sh ended with status $status, not 1:"$'\n'"$out"
missing=$(grep 'missing: ' <<<"$out") || fail "setup.sh names no missing package:"$'\n'"$out"
command=$(grep -x '  apt-get update && apt-get install --no-install-recommends .*' <<<"$out") ||
  fail "setup.sh does not give root's command:"$'\n'"$out"
for package in fonts-dejavu-core librsvg2-bin; do
  if ! grep -qw -- "$package" <<<"$missing" || ! grep -qw -- "$package" <<<"$command"; then
    fail "setup.sh leaves $package out:"$'\n'"$out"
  fi
done
echo "ok: without root and sudo, setup.sh names the missing packages and root's command, status 1"
