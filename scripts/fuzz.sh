#!/usr/bin/env bash
# Fuzzes the high-score table for $1 seconds (default 60) with libFuzzer and
# the address and undefined-behaviour sanitizers: the reader, the writer, and
# one game's score recorded in a real file, each against the target's own
# model of the table. The build is the LETRIVO_FUZZ one, with clang. The run
# works on a copy of the seeds in tests/fuzz/corpus, which stay as they are,
# and reaches lines far longer than any buffer of the reader.
# Exits non-zero when the fuzzer finds a fault; the input is kept in build-fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DLETRIVO_FUZZ=ON -DLETRIVO_TESTS=OFF -DLETRIVO_BENCH=OFF -DLETRIVO_WERROR=ON >/dev/null
cmake --build "$out" --target table_fuzz -j "${LETRIVO_JOBS:-$(nproc)}"
rm -rf "$out/table_corpus"
cp -r tests/fuzz/corpus/table "$out/table_corpus"
"$out/tests/fuzz/table_fuzz" -max_total_time="$seconds" -max_len=131072 -print_final_stats=1 \
  -artifact_prefix="$out/" "$out/table_corpus"
