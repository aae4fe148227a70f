#!/usr/bin/env bash
# Configures and builds Veltrane into build/, with CMAKE_BUILD_PARALLEL_LEVEL
# jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
