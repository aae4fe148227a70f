#!/bin/bash
# Builds some of the tests again in a tree of their own, configured with the
# options given (another compiler, sanitizer flags, a cross toolchain), and
# runs them:
#
#   tree-tests.sh [--leave-out TEST] SOURCE_DIR BUILD_DIR [CMAKE_OPTION...] -- SET...
#
# A SET is a folder of tests/ with every test in it (tests/engine) or one test
# of a folder (tests/platform:tst_clipboard). --leave-out names a test not to
# run, for a run it cannot work in; the caller says why.
set -eu
leave_out=()
if [ "${1:-}" = --leave-out ]; then
    leave_out=(-E "^$2\$")
    shift 2
fi
source_dir=$1
build_dir=$2
shift 2
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
done
[ "${1:-}" = -- ] && shift
if [ $# -eq 0 ]; then
    echo "usage: tree-tests.sh [--leave-out TEST] SOURCE_DIR BUILD_DIR [CMAKE_OPTION...] -- SET..." >&2
    exit 2
fi

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" \
    >/dev/null
for set; do
    case $set in
    *:*) cmake --build "$build_dir" --target "${set#*:}" ;;
    *) cmake --build "$build_dir" --target "$set/all" ;;
    esac
done

status=0
for set; do
    only=()
    case $set in
    *:*) only=(-R "^${set#*:}\$") ;;
    esac
    ctest --test-dir "$build_dir/${set%%:*}" --output-on-failure "${only[@]}" "${leave_out[@]}" ||
        status=1
done
exit $status
