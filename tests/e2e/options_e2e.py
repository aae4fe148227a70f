"""The real program's options, answered as GNU programs do and without a
display: --help and --version on standard output with status 0; anything it
does not understand, a reason and a usage line on standard error with status 2.

    options_e2e.py <program> <version>
"""

import os
import subprocess
import sys

USAGE = "Usage: veltrane [--help] [--version] [FILE]\n"


def main(program, version):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    cases = [  # arguments, exit status, what stdout starts with, what stderr ends with
        (["--help"], 0, "Usage: veltrane [FILE]\n", ""),
        (["--version"], 0, f"veltrane {version}\n", ""),
        (["--version", "--bogus"], 0, f"veltrane {version}\n", ""),
        (["--bogus"], 2, "", USAGE),
        (["a.bmp", "b.bmp"], 2, "", USAGE),
        (["-platform", "offscreen"], 2, "", USAGE),
    ]
    failed = 0
    for arguments, status, out, err in cases:
        run = subprocess.run([program, *arguments], env=env, capture_output=True, text=True,
                             timeout=30)
        answered = run.stdout.startswith(out) and run.stderr.endswith(err)
        # Help and version say nothing on stderr; a misuse says two lines there only.
        quiet = not run.stderr if status == 0 else \
            not run.stdout and run.stderr.count("\n") == 2
        if run.returncode != status or not answered or not quiet:
            print(f"FAIL: {arguments}: status {run.returncode}, "
                  f"stdout {run.stdout!r}, stderr {run.stderr!r}")
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
