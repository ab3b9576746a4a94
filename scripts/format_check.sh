#!/usr/bin/env bash
# Checks that every C++ file of the tree is as clang-format leaves it with the
# tree's .clang-format, and names each one that is not.
# Usage: scripts/format_check.sh
# Exits 77 (a skip to CTest) without clang-format 14: the tree is formatted
# by that version, and other versions place some lines differently.
set -euo pipefail
# What the tools here print is read in a known language.
export LC_ALL=C.UTF-8
unset LANGUAGE
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "format check skipped: no clang-format (Debian package clang-format)"
  exit 77
fi
version=$("$format" --version)
if ! [[ $version =~ version\ 14\. ]]; then
  echo "format check skipped: the tree is formatted by clang-format 14, not $version"
  exit 77
fi

# The tracked files in a checkout; in an unpacked source tree, every C++ file
# outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi
[ ${#files[@]} -gt 0 ] || { echo "format check: no C++ files found" >&2; exit 1; }
"$format" --dry-run --Werror "${files[@]}"
echo "format check passed: ${#files[@]} files as $version leaves them"
