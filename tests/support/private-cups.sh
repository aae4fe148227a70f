#!/bin/bash
# Runs a command against a private CUPS server, never the machine's own.
#
#   private-cups.sh [--no-queue | --rejecting | --stopped] -- command [args...]
#
# Everything lives in a fresh temporary directory: the scheduler's own
# ServerRoot, spool, cache, state, logs and its Unix socket (no TCP port, so
# nothing else on the machine can reach it or collide with it). By default a
# cups-pdf queue "veltrane-pdf" is added and made the server's default
# destination; with --no-queue the server has no printer at all, with
# --rejecting the queue refuses new jobs (cupsreject), and with --stopped it
# takes jobs but prints none (cupsdisable).
#
# The command sees:
#   CUPS_SERVER       the private scheduler's socket
#   CUPS_SERVERROOT   an empty client directory (no client.conf, no lpoptions)
#   HOME              a fresh home (no ~/.cups/lpoptions), LPDEST/PRINTER unset
#   VELTRANE_PDF_OUT  the directory cups-pdf writes its PDF files into
#
# cups-pdf reads its configuration from /etc/cups, a path compiled into the
# backend. To give it a configuration of its own, the whole run happens in a
# private mount namespace in which a temporary directory is bind-mounted over
# /etc/cups; the machine's /etc/cups is untouched and unseen. This needs root
# (CAP_SYS_ADMIN for the namespace; the cups-pdf backend is root-only, mode
# 0700, and drops to the job's user itself).
#
# Exit status: the command's, or 77 (skip) when cupsd is not installed or not run as root.
set -u

queue=yes
state=
while [ $# -gt 0 ]; do
    case "$1" in
    --no-queue) queue=no; shift ;;
    --rejecting) state=rejecting; shift ;;
    --stopped) state=stopped; shift ;;
    --) shift; break ;;
    *) echo "private-cups.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
if [ $# -eq 0 ]; then
    echo "usage: private-cups.sh [--no-queue | --rejecting | --stopped] -- command [args...]" >&2
    exit 2
fi

cupsd_bin=$(command -v cupsd || echo /usr/sbin/cupsd)
if [ ! -x "$cupsd_bin" ]; then
    echo "SKIP: cupsd is not installed"
    exit 77
fi
if [ "$(id -u)" != 0 ]; then
    # A private mount namespace and the root-only cups-pdf backend need root.
    echo "SKIP: a private print server needs root"
    exit 77
fi

if [ -z "${VELTRANE_CUPS_NAMESPACE:-}" ]; then
    export VELTRANE_CUPS_NAMESPACE=1
    exec unshare --mount --propagation private "$0" $([ $queue = no ] && echo --no-queue) \
        ${state:+--$state} -- "$@"
fi

base=$(mktemp -d /tmp/veltrane-cups.XXXXXX) || exit 1
# Filters run as lp and must reach the spool inside this directory.
chmod 755 "$base"
mkdir -p "$base"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log,client,home,etc-cups,pdf-out,pdf-spool}
chmod 1777 "$base/pdf-out"

cupsd_pid=
ended_by_signal=
finish() {
    local status=$?
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null
        wait "$cupsd_pid" 2>/dev/null
    fi
    # A run ended from outside (the command's caller stopping it) is no failure
    # of the print server's.
    if [ $status -ne 0 ] && [ -z "$ended_by_signal" ]; then
        echo "---- private cupsd error_log (tail) ----" >&2
        tail -n 40 "$base/log/error_log" >&2 2>/dev/null
        echo "---- cups-pdf log (tail) ----" >&2
        tail -n 20 "$base/log/cups-pdf-veltrane-pdf_log" >&2 2>/dev/null
    fi
    rm -rf "$base"
    exit $status
}
trap finish EXIT
trap 'ended_by_signal=1; exit 143' INT TERM

cat >"$base/etc/cups-files.conf" <<EOF
ServerRoot $base/etc
RequestRoot $base/spool
TempDir $base/spool/tmp
CacheDir $base/cache
StateDir $base/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog $base/log/error_log
AccessLog $base/log/access_log
PageLog $base/log/page_log
LogFileGroup root
Printcap $base/state/printcap
SystemGroup root
PeerCred off
CreateSelfSignedCerts no
FatalErrors config
EOF

cat >"$base/etc/cupsd.conf" <<EOF
LogLevel debug
Listen $base/state/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
MaxJobs 10
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow from @LOCAL
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# The configuration the cups-pdf backend finds under /etc/cups in this namespace.
cat >"$base/etc-cups/cups-pdf.conf" <<EOF
Out $base/pdf-out
AnonDirName $base/pdf-out
Spool $base/pdf-spool
Log $base/log
LogType 3
Grp root
UserUMask 0022
EOF
mount --bind "$base/etc-cups" /etc/cups || exit 1

export CUPS_SERVER="$base/state/cups.sock"
export CUPS_SERVERROOT="$base/client"
export HOME="$base/home"
export VELTRANE_PDF_OUT="$base/pdf-out"
unset LPDEST PRINTER

# The scheduler ends with this script, even when the script is killed.
setpriv --pdeathsig TERM "$cupsd_bin" -f -c "$base/etc/cupsd.conf" -s "$base/etc/cups-files.conf" &
cupsd_pid=$!

for _ in $(seq 100); do
    if lpstat -r 2>/dev/null | grep -q "is running"; then
        break
    fi
    if ! kill -0 "$cupsd_pid" 2>/dev/null; then
        echo "private-cups.sh: cupsd did not start" >&2
        cupsd_pid=
        exit 1
    fi
    sleep 0.1
done
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    echo "private-cups.sh: cupsd does not answer on $CUPS_SERVER" >&2
    exit 1
fi

if [ $queue = yes ]; then
    ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
    lpadmin -p veltrane-pdf -E -v cups-pdf:/ -P "$ppd" 2>>"$base/log/lpadmin.log" &&
        lpadmin -d veltrane-pdf 2>>"$base/log/lpadmin.log" || {
        echo "private-cups.sh: could not add the cups-pdf queue" >&2
        cat "$base/log/lpadmin.log" >&2
        exit 1
    }
    case $state in
    rejecting) cupsreject veltrane-pdf ;;
    stopped) cupsdisable veltrane-pdf ;;
    esac || {
        echo "private-cups.sh: could not make the queue $state" >&2
        exit 1
    }
fi

"$@"
