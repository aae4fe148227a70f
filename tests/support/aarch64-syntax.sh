#!/bin/sh
# Compiles the engine's and the BMP code's sources for 64-bit ARM, syntax only,
# with the Qt headers of this machine: a source that reaches an x86 header or
# intrinsic outside its guard fails here, on any processor.
#
#   aarch64-syntax.sh SOURCE_DIR INCLUDE_DIR...   (the Qt include folders)
set -eu
compiler=aarch64-linux-gnu-g++
if ! command -v "$compiler" >/dev/null; then
    echo "$compiler is missing (g++-aarch64-linux-gnu, on the test list of scripts/install-deps.sh)" >&2
    exit 1
fi
source_dir=$1
shift
flags="-std=c++20 -fsyntax-only -fPIC -Wall -Wextra -I$source_dir/src"
for dir; do
    # The machine's own system headers are for its processor; the cross compiler
    # has its own.
    case " $flags " in *" -isystem $dir "*) continue ;; esac
    [ "$dir" = /usr/include ] || flags="$flags -isystem $dir"
done

# shellcheck disable=SC2086 # the flags are words
printf '%s\n' "$source_dir"/src/engine/*.cpp "$source_dir"/src/engine/raster/*.cpp \
    "$source_dir"/src/bmp/*.cpp | xargs -d '\n' -P "$(nproc)" -n 1 "$compiler" $flags
