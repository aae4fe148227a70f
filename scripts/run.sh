#!/usr/bin/env bash
# Installs what is missing, builds and starts Veltrane: run.sh [FILE]
# Stays in the caller's folder, so a relative FILE names what the caller means.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh"
exec "$root/build/bin/veltrane" "$@"
