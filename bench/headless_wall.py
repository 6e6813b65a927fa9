#!/usr/bin/env python3
"""Wall time of a long headless flight, start-up taken out.

Runs bench/flights/hover_1920.txt (1,920 frames) and the same script cut before its first
frame, each RUNS times (default 21), and prints the best times and their difference: the
1,920 frames alone. Usage: bench/headless_wall.py [VEX...]   (default build/vex)
"""
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(ROOT, "bench", "flights", "hover_1920.txt")


def best_ms(vex, script, runs):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([vex, "--headless", "--script", script], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        best = min(best, time.perf_counter() - start)
    return best * 1000


def main():
    runs = int(os.environ.get("RUNS", "21"))
    vexes = sys.argv[1:] or [os.path.join(ROOT, "build", "vex")]
    lines = open(SCRIPT).read().splitlines()
    cut = next(i for i, l in enumerate(lines) if l.startswith("frames"))
    with tempfile.TemporaryDirectory() as work:
        short = os.path.join(work, "short.txt")
        with open(short, "w") as f:
            f.write("\n".join(lines[:cut] + ["quit"]) + "\n")
        for vex in vexes:
            whole, start = best_ms(vex, SCRIPT, runs), best_ms(vex, short, runs)
            print(f"{vex}: {whole:.1f} ms, start-up {start:.1f} ms, 1,920 frames {whole - start:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
