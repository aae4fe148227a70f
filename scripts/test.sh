#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, CTEST_PARALLEL_LEVEL at
# a time (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run test cross
scripts/build.sh
cd build
ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 600
