#!/bin/sh
# Runs a command in a mount namespace of its own, so that the small file
# systems it mounts vanish with it and never show on the machine:
#
#   private-mounts.sh -- command [args...]
#
# As root of a new user namespace where the system allows one, else as root in
# a new mount namespace; where neither works the command runs as it is and
# skips what needs a mount of its own.
set -u

if [ "${1:-}" = -- ]; then
    shift
fi
if unshare --user --map-root-user --mount true 2>/dev/null; then
    exec unshare --user --map-root-user --mount "$@"
fi
if unshare --mount true 2>/dev/null; then
    exec unshare --mount "$@"
fi
exec "$@"
