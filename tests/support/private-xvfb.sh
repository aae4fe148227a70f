#!/bin/bash
# Runs a command on a private X server, never the machine's own display.
#
#   private-xvfb.sh -- command [args...]
#
# Starts Xvfb on the first free display from :90 up (display :0 and the low
# numbers a desktop uses are never tried), without TCP, and runs the command
# with DISPLAY set to it and Qt on its xcb platform. The server is stopped
# when the command ends.
#
# Exit status: the command's, or 77 (skip) when Xvfb is not installed.
set -u

if [ "${1:-}" = -- ]; then
    shift
fi
if [ $# -eq 0 ]; then
    echo "usage: private-xvfb.sh -- command [args...]" >&2
    exit 2
fi
if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi

base=$(mktemp -d /tmp/veltrane-xvfb.XXXXXX) || exit 1
xvfb_pid=
finish() {
    local status=$?
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$base"
    exit $status
}
trap finish EXIT
trap 'exit 143' INT TERM

display=
for number in $(seq 90 189); do
    if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
        continue
    fi
    # -displayfd reports the number once the server accepts connections; the
    # server ends with this script, even when the script is killed.
    setpriv --pdeathsig TERM Xvfb ":$number" -displayfd 3 -nolisten tcp -screen 0 1024x768x24 \
        3>"$base/ready" 2>"$base/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        if [ -s "$base/ready" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            break
        fi
        sleep 0.05
    done
    if [ -s "$base/ready" ]; then
        display=":$number"
        break
    fi
    # Another server took the number meanwhile: try the next one.
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
if [ -z "$display" ]; then
    echo "private-xvfb.sh: no free display for Xvfb" >&2
    cat "$base/xvfb.log" >&2
    exit 1
fi

export DISPLAY="$display"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XAUTHORITY

"$@"
