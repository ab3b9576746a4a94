#!/usr/bin/env bash
# Fuzzes the high-score table reader for $1 seconds (default 60) with
# libFuzzer and the address and undefined-behaviour sanitizers. Only the pure
# table code is compiled in, so no window or file is involved. The run works
# on a copy of the seeds in tests/fuzz/corpus, which stay as they are.
# Exits non-zero when the fuzzer finds a crash; the input is kept in build-fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out"
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -Wall -Wextra -Wpedantic -Wshadow -Werror -I. \
  scores/table.cpp tests/fuzz/table_fuzz.cpp -o "$out/table_fuzz"
rm -rf "$out/table_corpus"
cp -r tests/fuzz/corpus/table "$out/table_corpus"
"$out/table_fuzz" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
  -artifact_prefix="$out/" "$out/table_corpus"
