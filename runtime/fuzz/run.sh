#!/bin/sh
# Builds the number text fuzzer in $1 and runs it for $2 seconds (default 30).
# New inputs go to $1/corpus; the committed seed corpus is only read.
set -eu
build=${1:?usage: run.sh BUILD_DIR [SECONDS]}
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target number_text_fuzz
mkdir -p "$build/corpus"
exec "$build/number_text_fuzz" -max_total_time="$seconds" -max_len=300 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus" "$here/corpus"
