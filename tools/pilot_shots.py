#!/usr/bin/env python3
"""Screenshots for docs/PILOTS_NOTES.md from the golden mission flights.

    tools/pilot_shots.py BUILD/vex [NAME...]

Runs each flight of tests/golden/NAME.txt headless with every comment line "# shot WHAT"
whose picture docs/pilots/NAME-WHAT.png the notes show turned into that PNG screenshot. The
flights themselves are left as they are: the game ignores the comments.
"""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
GOLDEN = os.path.join(ROOT, "tests", "golden")
SHOTS = os.path.join(ROOT, "docs", "pilots")


def shoot(vex, name):
    notes = open(os.path.join(ROOT, "docs", "PILOTS_NOTES.md")).read()
    lines = []
    for line in open(os.path.join(GOLDEN, name + ".txt")).read().split("\n"):
        what = line.split()[2] if line.startswith("# shot ") else None
        if what and "pilots/%s-%s.png" % (name, what) in notes:
            lines.append("screenshot " + os.path.join(SHOTS, "%s-%s.png" % (name, what)))
        else:
            lines.append(line)
    work = tempfile.mkdtemp(prefix="vex_shots_")
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines))
    rc = subprocess.run([vex, "--headless", "--script", script], cwd=work).returncode
    print("%s: status %d" % (name, rc))


def main():
    vex = os.path.abspath(sys.argv[1])
    os.makedirs(SHOTS, exist_ok=True)
    names = sys.argv[2:] or sorted(
        f[:-4] for f in os.listdir(GOLDEN)
        if f.endswith(".txt") and (f.startswith("mission") or f.startswith("combat")))
    for name in names:
        shoot(vex, name)


if __name__ == "__main__":
    main()
