#!/usr/bin/env bash
# The build's version through a repository's life, in a small repository of
# its own: with no history, before the release's tag, on the tag, after it.
# Each row's version must be the one given, and newer to dpkg than the row
# before where the row says so. Usage: version_test.sh [cmake/version.cmake]
set -euo pipefail
# What the tools here print is read in a known language.
export LC_ALL=C.UTF-8
unset LANGUAGE
script=$(realpath "${1:-$(dirname "$0")/version.cmake}")
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v git >/dev/null || { echo "skipped: the version test needs git"; exit 77; }

version() {
  cmake -DPROJECT_SOURCE_DIR="$t/repo" -DPROJECT_VERSION="$1" -P "$script" 2>&1 |
    sed -n 's/^-- Letrivo version //p'
}
mkdir "$t/repo"
cd "$t/repo"
step() {
  case $1 in
    tarball) ;;
    init) git init -q . && step commit ;;
    commit) echo . >>file && git add file && git -c user.name=T -c user.email=t@t commit -qm "a commit" ;;
    tag) git tag "v$2" ;;
  esac
}
previous=""
# step | the changelog's version | the build's, with <head> for the commit's
# short name | newer to dpkg than the row before
while IFS='|' read -r what release want newer; do
  step "$what" "$release"
  head=$(git rev-parse --short=7 HEAD 2>/dev/null || true)
  want=${want//<head>/$head}
  got=$(version "$release")
  [ "$got" = "$want" ] || fail "after $what of $release: version '$got', expected '$want'"
  if [ "$newer" = yes ]; then
    dpkg --compare-versions "$got" gt "$previous" || fail "after $what of $release: $got is not newer than $previous"
  fi
  echo "ok: after $what of $release, version $got"
  previous=$got
done <<'EOF_CASES'
tarball|1.0.0|1.0.0|no
init|1.0.0|1.0.0+git1.<head>|yes
commit|1.0.0|1.0.0+git2.<head>|yes
tag|1.0.0|1.0.0|no
commit|1.0.0|1.0.0+git3.<head>|yes
commit|1.1.0|1.1.0~git4.<head>|yes
tag|1.1.0|1.1.0|yes
commit|1.1.0|1.1.0+git5.<head>|yes
EOF_CASES
