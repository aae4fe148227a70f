#!/bin/sh
# Builds the tests of the given folders with address and undefined-behaviour
# checks, in a tree of their own, and runs them. The figures and the BMP reader
# and writer address pixel memory by hand; a read one entry past a row or a
# table goes unseen in the ordinary build.
#
#   sanitized-tests.sh SOURCE_DIR BUILD_DIR FOLDER...   (a FOLDER as tests/engine)
set -eu
source_dir=$1
build_dir=$2
shift 2

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all" \
    >/dev/null
for folder; do
    cmake --build "$build_dir" --target "$folder/all"
done

status=0
for folder; do
    ctest --test-dir "$build_dir/$folder" --output-on-failure || status=1
done
exit $status
