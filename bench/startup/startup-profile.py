#!/usr/bin/env python3
"""Where start-up's time goes, in the program and in its lean peer.

    tests/support/private-xvfb.sh -- python3 bench/startup/startup-profile.py [build/bin] [--runs=N]

Starts `veltrane` and `bench_startup_peer` in turns under `perf record` with
call graphs (Debian's linux-perf), stops each a second later, and prints for
each stage of start-up the main thread's CPU time whose stack holds that
stage's function, as the median over the runs. The stages overlap where one
calls another (the panels are built inside the main window's constructor), and
a stage that is not on a side's path reads 0. Times under perf are longer than
without it; the sides are comparable with each other.
"""

import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

FREQUENCY = 4000  # samples a second
RUN_SECONDS = 1.0

# (caption, function) in the order start-up meets them.
STAGES = [
    ("loading the libraries, before main", "_dl_start_user"),
    ("main, in all", "main"),
    ("QApplication", "QApplicationPrivate::init"),
    ("window icon", "QIcon::addFile"),
    ("main window, in all", "shell::MainMDI::MainMDI"),
    ("menus", "shell::MainMDI::createMenus"),
    ("menu bar size", "QMenuBar::sizeHint"),
    ("palette", "shell::MainMDI::paletteForm"),
    ("default printer", "platform::SystemPrinterFonts::fontCount"),
    ("brush panel", "shell::MainMDI::brushForm"),
    ("canvas", "shell::MainMDI::canvasForm"),
    ("undo window", "shell::MainMDI::undoForm"),
    ("font database", "QFontconfigDatabase::populateFontDatabase"),
    ("font engines", "QFontDatabasePrivate::loadEngine"),
    ("show", "QWidget::showMaximized"),
]


def symbol(frame_line):
    """The function of one `perf script` stack line: address, symbol+offset
    (library)."""
    parts = frame_line.split(None, 1)
    if len(parts) < 2:
        return ""
    name = parts[1].rsplit(" (", 1)[0]
    return name.split("+0x", 1)[0]


def stage_milliseconds(script_text, pid):
    """Per stage, the main thread's samples whose stack holds its function, in
    milliseconds."""
    counts = {function: 0 for _, function in STAGES}
    for sample in script_text.split("\n\n"):
        lines = sample.strip().split("\n")
        header = lines[0].split()
        # "comm pid/tid time: ..." or "comm tid time: ..."
        thread = next((field for field in header[1:3] if field[0].isdigit()), "")
        if thread.split("/")[-1] != str(pid):
            continue
        functions = {symbol(line.strip()) for line in lines[1:]}
        for function in counts:
            if function in functions:
                counts[function] += 1
    return {function: count * 1000.0 / FREQUENCY for function, count in counts.items()}


def profile(program, data):
    recorder = subprocess.Popen(
        ["perf", "record", "-q", "-F", str(FREQUENCY), "--call-graph", "dwarf,16384", "-o", data,
         "--", program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    time.sleep(RUN_SECONDS)
    found = subprocess.run(["pgrep", "-P", str(recorder.pid)], capture_output=True, text=True)
    pid = int(found.stdout.split()[0]) if found.stdout.split() else None
    if pid:
        os.kill(pid, signal.SIGTERM)
    recorder.wait()
    if pid is None:
        raise RuntimeError(f"{program} did not start under perf")
    script = subprocess.run(["perf", "script", "-i", data, "-F", "comm,pid,tid,time,ip,sym,dso"],
                            capture_output=True, text=True, errors="replace").stdout
    return stage_milliseconds(script, pid)


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    runs = 5
    for option in sys.argv[1:]:
        if option.startswith("--runs="):
            runs = max(1, int(option.split("=", 1)[1]))
    here = arguments[0] if arguments else "build/bin"
    if not shutil.which("perf"):
        print("SKIP: perf is not installed (Debian: linux-perf)")
        return 77
    sides = {"program": os.path.join(here, "veltrane"),
             "peer": os.path.join(here, "bench_startup_peer")}
    results = {side: [] for side in sides}
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "perf.data")
        for _ in range(runs):
            for side, program in sides.items():
                results[side].append(profile(program, data))
    print(f"Main-thread CPU time per start-up stage, median of {runs} runs in turns, "
          f"ms under perf at {FREQUENCY} Hz\n")
    print("| stage | function | program | peer |\n|---|---|---|---|")
    for caption, function in STAGES:
        medians = [statistics.median(run[function] for run in results[side]) for side in sides]
        print(f"| {caption} | `{function}` | {medians[0]:.1f} | {medians[1]:.1f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
