#!/usr/bin/env python3
"""Plans the golden mission flights with the closed-loop pilot of tools/pilot.py and writes
them to tests/golden/<name>.txt.

    tools/plan_missions.py BUILD/vex [NAME...]

Each flight starts at the program's start, goes through the menu (and the mission list and
briefing), flies the mission to its mission-complete picture and leaves a raw dump of it in
"complete.raw". A comment line "# shot NAME" marks a moment that tools/pilot_shots.py turns
into a screenshot for docs/PILOTS_NOTES.md; the game ignores it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pilot import (SITES, CrashError, Flight, MissionComplete, cruise, distance, hover_to, near,  # noqa: E402
                   hover_throttle, heading_keys, hover_pitch_keys, throttle_keys, vertical_landing)

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "golden")

SIM_TYPES = {"MISSION": ["UP"], "COMBAT": [], "COMBAT PRACTICE": ["RIGHT"]}
SKILLS = {"PILOT": ["LEFT"], "COMMANDER": [], "ACE": ["RIGHT"]}
ENEMY_BASE = (1980416, 2084864)


def sam_position(slot, col=0, row=0):
    """Where slot 21..27 is laid out in block (col, row)."""
    layouts = [
        [(73728, 57344), (81920, 16384), (90112, 28672), (94208, 13312), (16384, 12288),
         (12288, 30464), (57344, 57344)],
        None, None,
        [(24576, 16384), (73728, 20480), (94208, 26368), (98304, 8192), (94208, 43520),
         (73728, 43776), (106496, 52480)],
    ]
    ox, oz = layouts[(col + row) & 7][slot - 21]
    return (ox + col * 131072, oz + row * 65536)


CURRENT = []


def menu(vex, sim_type, skill, mission=None, title=""):
    lines = ["# " + title, "wait 300"]
    lines += ["tap " + k for k in SIM_TYPES[sim_type]] + ["tap ENTER"]
    lines += ["tap " + k for k in SKILLS[skill]] + ["tap ENTER"]
    if mission is not None:
        lines += ["wait 500"] + ["tap DOWN"] * mission
        lines += ["# shot briefing", "tap ENTER"]
    CURRENT[:] = [Flight(vex, lines)]
    return CURRENT[0]


def take_off(fl):
    """The conventional take-off from the home site: 13 frames of refuelling with the
    throttle shut, the throttle opened, the nose pulled up early in the run (the aircraft
    must leave the ground before it leaves the site's square), undercarriage up."""
    fl.note("refuel on the home site, then take off and raise the undercarriage")
    for l in ["frames 13", "down P", "frames 28", "down SLASH", "frames 10", "up SLASH",
              "frames 30", "up P", "tap U"]:
        fl.line(l)
    fl.held = set()


def hover_hold(fl, frames, K=4, alt=450, extra=None):
    """Holds the hover where it is for a number of frames; extra(i) adds keys on frame i."""
    done = 0
    while done < frames:
        s = fl.run()
        fl.check(s)
        n = min(K, frames - done)
        plan = [set() for _ in range(n)]
        heading_keys(s, s["heading"], n, plan)
        hover_pitch_keys(s, 0, n, plan)
        throttle_keys(s, hover_throttle(s, alt), n, plan)
        if extra:
            for i in range(n):
                plan[i] |= extra(done + i)
        fl.schedule(plan)
        done += n
    fl.hold(set())
    return fl.run()


def bomb_from_hover(fl, label):
    """Bombs selected (7) and one bomb released (Space) from the hover: at no speed the
    bomb falls straight down, so the aircraft hovers over the target; then the hover is held
    while it falls."""
    fl.note(label)
    keys = lambda i: {"7"} if i == 0 else {"SPACE"} if i == 2 else set()
    return hover_hold(fl, 36, extra=keys)


def finish(fl, name):
    fl.hold(set())
    fl.trim_to_end()
    fl.note("the mission-complete picture")
    fl.line("wait 4000")
    fl.line("screenshot complete.raw")
    fl.line("# shot complete")
    with open(os.path.join(GOLDEN, name + ".txt"), "w") as f:
        f.write(fl.text())
    s, rows = fl.run(rows=True)
    print("%s: %d frames, score %d, mission_complete %d, crash %d, %d runs" %
          (name, len(rows), score(rows[-1]), rows[-1]["mission_complete"],
           rows[-1]["crash_reason"], fl.runs))


def score(s):
    """The score as the game computes it: geo points (8 x east square + 4 x north square +
    3) and 50 an aircraft, 20 a SAM site or tank."""
    geo = 8 * (s["pos_x"] >> 16) + 4 * (s["pos_z"] >> 16) + 3
    return (geo + 50 * s["kills_aircraft"] + 20 * (s["kills_sam_sites"] + s["kills_tanks"])) \
        & 0xFFFF


# --- the flights ---------------------------------------------------------------------------


def asylum_run(vex):
    fl = menu(vex, "MISSION", "COMMANDER", 2,
              "THE ASYLUM RUN as COMMANDER: the three SAM sites south-east of the home site, "
              "bombed from the hover below the height at which they track.")
    take_off(fl)
    for slot in (22, 24, 23):
        target = sam_position(slot)
        cruise(fl, target, 450, near(target, 45000), label="low to the SAM site %d" % slot)
        hover_to(fl, target, label="into the hover over it")
        bomb_from_hover(fl, "bomb it")
    return fl


def insanity_flight(vex):
    fl = menu(vex, "MISSION", "PILOT", 3,
              "INSANITY FLIGHT as PILOT: the SAM site in slot 21 bombed from the hover, then "
              "north-east to landing site 3 in block 1,2 and a vertical landing on it.")
    take_off(fl)
    target = sam_position(21)
    cruise(fl, target, 450, near(target, 40000), label="low to the SAM site north-east")
    hover_to(fl, target, label="into the hover over it")
    bomb_from_hover(fl, "bomb it")
    site = SITES[3]
    hover_to(fl, site, label="on in the hover to landing site 3")
    vertical_landing(fl, label="vertical landing on the site; serviced there")
    return fl


FLIGHTS = {
    "mission2_asylum_run": asylum_run,
    "mission3_insanity_flight": insanity_flight,
}


def main():
    vex = os.path.abspath(sys.argv[1])
    names = sys.argv[2:] or list(FLIGHTS)
    for name in names:
        try:
            FLIGHTS[name](vex)
            print("%s: the flight ended without meeting the objective" % name)
        except MissionComplete:
            finish(CURRENT[0], name)
        except CrashError as e:
            print("%s: %s" % (name, e))


if __name__ == "__main__":
    main()
