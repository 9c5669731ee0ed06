#!/bin/sh
# What a game in a real window costs: its share of one core and the frames it presents per
# second, over SECONDS (default 10) in a 1080 x 1920 window on a display of Xvfb, in two cases:
# at rest on an expert board (--start classic:4), and on the result screen of a won game while
# its fireworks and rays move (--start won). Each case starts on a fresh data folder and is
# measured from a few seconds in, once the screen has settled. Frames presented are read from
# the game's "[Frame] presented P of F frames in S s" lines (--verbose).
# Pin it: taskset -c N bench/idle.sh (the game, its GL rasteriser and Xvfb share those cores).
#   bench/idle.sh [path/to/sumlace] [seconds]
set -eu
game=${1:-build/sumlace}
seconds=${2:-10}
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "bench/idle.sh: Xvfb is missing (apt-get install -y xvfb); it gives the game a display" >&2
    exit 1
fi
exec python3 - "$game" "$seconds" <<'PY'
import os, re, shutil, signal, subprocess, sys, tempfile, threading, time

game, seconds = sys.argv[1], float(sys.argv[2])
tick = os.sysconf("SC_CLK_TCK")
report = re.compile(r"\[Frame\] presented (\d+) of (\d+) frames in ([0-9.]+) s")

# A display of its own: Xvfb picks a free number and writes it to the pipe.
r, w = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1100x1940x24", "-nolisten", "tcp"],
                        pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(w)
with os.fdopen(r) as f:
    display = ":" + f.readline().strip()

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime + stime, every thread

def measure(name, start, settle):
    data = tempfile.mkdtemp(prefix="sumlace-idle-")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    p = subprocess.Popen([game, "--window", "1080x1920", "--data-dir", data, "--skip-tutorial", "--verbose",
                          "--start", start], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = []  # (arrival, presented, seconds)
    def read():
        for line in p.stderr:
            m = report.search(line)
            if m:
                lines.append((time.monotonic(), int(m.group(1)), float(m.group(3))))
    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        time.sleep(settle)
        if p.poll() is not None:
            sys.exit(f"{name}: the game ended early ({p.returncode})")
        t0, c0 = time.monotonic(), cpu_seconds(p.pid)
        time.sleep(seconds)
        t1, c1 = time.monotonic(), cpu_seconds(p.pid)
        time.sleep(1.2)  # the report that covers the window's end
    finally:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        reader.join(2)
        shutil.rmtree(data, ignore_errors=True)
    # Reports that began and ended inside the window.
    inside = [(n, s) for at, n, s in lines if at - s >= t0 - 0.05 and at <= t1 + 0.05]
    frames, spent = sum(n for n, _ in inside), sum(s for _, s in inside)
    fps = frames / spent if spent > 0 else float("nan")
    print(f"{name}: {100 * (c1 - c0) / (t1 - t0):.1f} % of a core, {fps:.1f} frames presented a second"
          f" ({t1 - t0:.1f} s)")

try:
    measure("at rest on a board", "classic:4", 6)
    measure("result screen, fireworks", "won", 5)
finally:
    xvfb.terminate()
    xvfb.wait()
PY
