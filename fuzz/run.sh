#!/bin/sh
# Fuzzes the BMP decoder for a bounded time: run.sh [seconds] (default 60).
# Seeds the corpus with a copy of the BMP test suite and the hand-made variants
# in seeds/ (slips the reader forgives, alpha masks without bit fields);
# anything found is left in fuzz-out/ at the top of the repository, and the
# script exits non-zero.
set -eu

seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
suite=$root/tests/data/bmpsuite
findings=$root/fuzz-out

work=$(mktemp -d "${TMPDIR:-/tmp}/bmp-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

mkdir "$work/corpus"
cp "$suite"/g/*.bmp "$suite"/q/*.bmp "$suite"/b/*.bmp "$here"/seeds/*.bmp "$work/corpus/"

clang++-14 -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$root/src" "$here/bmp_fuzzer.cpp" "$root/src/bmp/BmpDecoder.cpp" \
    -o "$work/bmp_fuzzer"

mkdir -p "$findings"
# A hang of ten seconds or a run over 2 GiB counts as a finding too.
"$work/bmp_fuzzer" "$work/corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1
