#!/bin/sh
# Start-up and memory of the game, headless at 1080 x 1920: the time from the process's start to
# the first frame that shows a new expert board (--start classic:4), on a fresh data folder (a
# first start) and on the folder of an earlier run (every later start), and the peak resident
# memory of a game that plays on for a while.
# Median of RUNS runs (default 9). Pin it to a quiet core: taskset -c N bench/startup.sh
#   bench/startup.sh [path/to/sumlace] [runs]
set -eu
game=${1:-build/sumlace}
runs=${2:-9}
exec python3 - "$game" "$runs" <<'PY'
import os, re, shutil, statistics, subprocess, sys, tempfile, time

game, runs = sys.argv[1], int(sys.argv[2])
args = ["--headless", "--window", "1080x1920", "--skip-tutorial", "--start", "classic:4"]

def fresh():
    return tempfile.mkdtemp(prefix="sumlace-startup-")

def first_board(data=None):
    keep = data is not None
    data = data or fresh()
    try:
        start = time.time_ns()
        out = subprocess.run([game, *args, "--data-dir", data, "--exit-at-board"],
                             capture_output=True, text=True, check=True).stdout
        m = re.search(r"first board frame at (\d+) ns", out)
        if not m:
            sys.exit("no board frame reported:\n" + out)
        return (int(m.group(1)) - start) / 1e6
    finally:
        if not keep:
            shutil.rmtree(data, ignore_errors=True)

def peak_rss():
    data = fresh()
    try:
        r = subprocess.run(["/usr/bin/time", "-v", game, *args, "--data-dir", data, "--frames", "180"],
                           capture_output=True, text=True, check=True)
        m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", r.stderr)
        return int(m.group(1)) / 1024
    finally:
        shutil.rmtree(data, ignore_errors=True)

first_board()  # the page cache warm, as a second start finds it
times = [first_board() for _ in range(runs)]
used = fresh()
first_board(used)
later = [first_board(used) for _ in range(runs)]
shutil.rmtree(used, ignore_errors=True)
peaks = [peak_rss() for _ in range(max(3, runs // 3))]
def line(name, v):
    print(f"{name}: median {statistics.median(v):.1f} ms (min {min(v):.1f}, max {max(v):.1f}, {len(v)} runs)")
line("first board, first start", times)
line("first board, later start", later)
print(f"peak memory: median {statistics.median(peaks):.1f} MiB (min {min(peaks):.1f}, max {max(peaks):.1f})")
PY
