#!/bin/bash
# Builds some of the tests for another processor and runs them there under
# qemu's user-mode emulator:
#
#   cross-tests.sh ARCH SOURCE_DIR BUILD_DIR SET...    (ARCH as Debian names it: arm64, s390x)
#
# Debian's libraries for ARCH are unpacked into BUILD_DIR/sysroot (sysroot.sh),
# the tests built in BUILD_DIR/tree with Debian's cross compiler; a SET is as
# tree-tests.sh takes it.
set -eu
arch=$1
source_dir=$2
build_dir=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)

triplet=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
cpu=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_CPU 2>/dev/null)
for tool in "$triplet-g++" "qemu-$cpu-static"; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool not found; scripts/install-deps.sh cross installs it" >&2
        exit 1
    fi
done

leave_out=()
if [ "$arch" = s390x ]; then
    # qemu 7.2 hands a big-endian program the address of a bus error with the
    # address's two 32-bit halves swapped, so the mapped file's guard cannot
    # tell a fault in its own mapping there; s390x's kernel reports it right.
    leave_out=(--leave-out tst_mappedfile)
fi

bash "$here/sysroot.sh" "$arch" "$build_dir/sysroot"
exec bash "$source_dir/tests/support/tree-tests.sh" "${leave_out[@]}" "$source_dir" "$build_dir/tree" \
    -DCMAKE_TOOLCHAIN_FILE="$here/linux-gnu.cmake" -DVELTRANE_CROSS_TRIPLET="$triplet" \
    -DVELTRANE_CROSS_ROOT="$build_dir/sysroot/root" -- "$@"
