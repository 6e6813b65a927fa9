#!/usr/bin/env python3
"""Instructions per frame of the reference flights, counted by callgrind.

Each flight is an input script run headless twice: cut at its start mark and cut at its end
mark. The difference of the two instruction counts, divided by the frames (trace rows) the
longer run adds, is the cost of one frame with start-up, menus and the end of the program
taken out. A stretch with no frames (the menu) is counted per 125 ms of virtual time, the
length of one frame.

A script marks its measured stretch with the lines "# bench: start" and "# bench: end". A
script without marks (the golden flights) is measured from its first "frames" command to its
last "down ESC" (the ejection), so the debriefing is left out.

With --profile N, each flight also gets its N most costly functions per frame (inclusive of
nothing: each function's own instructions, the short run's taken from the long run's).

Usage: bench/frame_cost.py [--vex build/vex] [--jobs 4] [--profile N] [NAME...]
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The reference flights: name, script (from the top of the tree), what it shows.
FLIGHTS = [
    ("airborne", "tests/golden/airborne.txt", "golden: COMBAT PRACTICE, roll and dive"),
    ("circuit", "tests/golden/circuit.txt", "golden: PRACTICE, take-off and circuit"),
    ("hover", "tests/golden/hover.txt", "golden: PRACTICE, vertical take-off and landing"),
    ("mountain", "bench/flights/mountain.txt", "dive at the west mountain until it fills the view"),
    ("fighters", "bench/flights/fighters.txt", "COMBAT PRACTICE among the fighters"),
    ("tanks", "bench/flights/tanks.txt", "low pass over the first tank group under fire"),
    ("gun", "bench/flights/gun.txt", "the gun on a tank group: dive, three bursts, explosion"),
    ("face", "bench/flights/mountain_face.txt", "hover at about 1,300 close in front of a mountain face"),
    ("menu", "bench/flights/menu.txt", "the menu, waiting (per 125 ms)"),
]

START, END = "# bench: start", "# bench: end"
PROFILE = 0


def cut_points(lines):
    starts = [i for i, l in enumerate(lines) if l.strip() == START]
    ends = [i for i, l in enumerate(lines) if l.strip() == END]
    if starts and ends:
        return starts[0], ends[0]
    first_frames = next(i for i, l in enumerate(lines) if l.startswith("frames"))
    last_esc = max(i for i, l in enumerate(lines) if l.strip() == "down ESC")
    return first_frames, last_esc


def virtual_ms(lines):
    """Virtual time of script lines made of waits and taps only (a tap is 400 ms)."""
    ms = 0
    for l in lines:
        w = l.split()
        if not w or w[0].startswith("#"):
            continue
        if w[0] == "wait":
            ms += int(w[1])
        elif w[0] == "tap":
            ms += 400
    return ms


def run(vex, script_text, work, tag, callgrind):
    d = os.path.join(work, tag)
    os.makedirs(d, exist_ok=True)
    path = os.path.join(d, "s.txt")
    with open(path, "w") as f:
        f.write(script_text)
    if callgrind:
        out = os.path.join(d, "cg.out")
        cmd = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
               vex, "--headless", "--script", path]
        subprocess.run(cmd, cwd=d, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(out) as f:
            for line in f:
                m = re.match(r"(?:summary|totals):\s+(\d+)", line)
                if m:
                    return int(m.group(1)), out
        raise RuntimeError("no totals in " + out)
    trace = os.path.join(d, "t.csv")
    subprocess.run([vex, "--headless", "--script", path, "--trace", trace], cwd=d, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(trace) as f:
        return sum(1 for _ in f) - 1


def measure(vex, name, script, work):
    with open(os.path.join(ROOT, script)) as f:
        lines = f.read().splitlines()
    a, b = cut_points(lines)
    short = "\n".join(lines[:a] + ["quit"]) + "\n"
    long_ = "\n".join(lines[:b] + ["quit"]) + "\n"
    ir_short, cg_short = run(vex, short, work, name + "-short-cg", True)
    ir_long, cg_long = run(vex, long_, work, name + "-long-cg", True)
    frames = run(vex, long_, work, name + "-long", False) - run(vex, short, work, name + "-short",
                                                                False)
    units = frames if frames > 0 else virtual_ms(lines[a:b]) / 125.0
    profile = {}
    if PROFILE:
        short_fns = self_costs(cg_short)
        for fn, ir in self_costs(cg_long).items():
            profile[fn] = (ir - short_fns.get(fn, 0)) / units
    return name, (ir_long - ir_short) / units, frames, profile


def self_costs(out):
    """Each function's own instruction count in a callgrind output, from callgrind_annotate."""
    text = subprocess.run(["callgrind_annotate", "--threshold=100", out], check=True,
                          capture_output=True, text=True).stdout
    costs = {}
    table = text.split("file:function", 1)[1].split("\n\n", 1)[0]
    for line in table.splitlines():
        m = re.match(r"\s*([\d,]+)\s+\([^)]*\)\s+(\S.*)$", line)
        if m and ":" in m.group(2):
            fn = m.group(2).split(":", 1)[1].split(" [")[0].replace("(anonymous namespace)", "{anon}").split("(")[0]
            costs[fn] = costs.get(fn, 0) + int(m.group(1).replace(",", ""))
    return costs


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--vex", default=os.path.join(ROOT, "build", "vex"))
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--profile", type=int, default=0)
    p.add_argument("names", nargs="*")
    args = p.parse_args()
    global PROFILE
    PROFILE = args.profile
    vex = os.path.abspath(args.vex)
    chosen = [f for f in FLIGHTS if not args.names or f[0] in args.names]
    with tempfile.TemporaryDirectory(prefix="vex-frame-cost-") as work:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda f: measure(vex, f[0], f[1], work), chosen))
    print("| flight | what it shows | frames measured | instructions per frame |")
    print("|---|---|---:|---:|")
    for (name, script, what), (_, per, frames, _p) in zip(chosen, results):
        shown = str(frames) if frames > 0 else "(per 125 ms)"
        print(f"| {name} | {what} | {shown} | {per:,.0f} |")
    for (name, _s, _w), (_, per, _f, profile) in zip(chosen, results):
        if not profile:
            continue
        print(f"\n{name}: {per:,.0f} a frame")
        for fn, ir in sorted(profile.items(), key=lambda kv: -kv[1])[:PROFILE]:
            print(f"  {ir:9,.0f}  {fn}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
