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
import math  # noqa: E402

from pilot import (SITES, CrashError, Flight, MissionComplete, altitude_pitch,  # noqa: E402
                   bearing, cruise, distance, heading_keys, hover_pitch_keys, hover_throttle,
                   hover_to, near, pitch_keys, sight_offsets, throttle_keys, vertical_landing)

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
        lines += ["wait 300", "# shot briefing", "tap ENTER"]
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
    hover_hold(fl, 4, extra=keys)
    fl.shot("bomb")
    return hover_hold(fl, 32)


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
        hover_to(fl, target, label="into the hover over it", shot="sam")
        bomb_from_hover(fl, "bomb it")
    return fl


def insanity_flight(vex):
    fl = menu(vex, "MISSION", "PILOT", 3,
              "INSANITY FLIGHT as PILOT: the SAM site in slot 21 bombed from the hover, then "
              "north-east to landing site 3 in block 1,2 and a vertical landing on it.")
    take_off(fl)
    target = sam_position(21)
    cruise(fl, target, 450, near(target, 40000), label="low to the SAM site north-east")
    hover_to(fl, target, label="into the hover over it", shot="sam")
    bomb_from_hover(fl, "bomb it")
    site = SITES[3]
    hover_to(fl, site, label="on in the hover to landing site 3", shot="site")
    vertical_landing(fl, label="vertical landing on the site; serviced there")
    return fl


def tank_ahead(fl, slots, frames_ahead):
    """Where the first present tank of slots will be in frames_ahead frames: tanks drive 65
    units on each axis every 12 frames towards their landing site (here: where it first
    stood)."""
    s, objs = fl.run(objects=True)
    for slot in slots:
        o = objs[slot]
        if o["state"] & 0x7FFF:
            g = 0 if slot < 32 else 1 if slot < 36 else 2 if slot < 38 else 3
            site = SITES[g]
            step = 65 * frames_ahead // 12
            x = o["x"] - step if o["x"] > site[0] else o["x"] + step
            z = o["z"] - step if o["z"] > site[1] else o["z"] + step
            return (x, z)
    return None


def land_and_set_site(fl, key, label):
    """A vertical landing where the aircraft hovers, the nozzles aft on the ground (tanks
    fire at an aircraft with its nozzles down), and a landing site set here with key (Q, W,
    E, R): the supplies come one frame per 1024 units from the site's old place, and the
    aircraft, standing on the site, is serviced and re-armed."""
    vertical_landing(fl, label=label)
    fl.note("nozzles aft, and the landing site set here")
    fl.schedule([{"5"}, set(), {key}, set()])
    s = fl.run()
    while s["bombs"] < 3 or s["fuel"] < 248:
        fl.check(s)
        fl.frames(4)
        s = fl.run()
    return s


def vertical_take_off(fl, alt=450, label="vertical take-off"):
    fl.note(label)
    fl.schedule([{"3"}])
    s = fl.run()
    while s["altitude"] < alt - 60:
        fl.check(s)
        plan = [set() for _ in range(4)]
        heading_keys(s, s["heading"], 4, plan)
        hover_pitch_keys(s, 0, 4, plan)
        throttle_keys(s, 248, 4, plan)
        fl.schedule(plan)
        s = fl.run()
    return s


def red_mountain_pass(vex):
    fl = menu(vex, "MISSION", "ACE", 0,
              "RED MOUNTAIN PASS as ACE: the first tank group, north-east of the home site, "
              "bombed from the hover; re-armed on a landing site set beside it.")
    take_off(fl)
    wipe_out_first_group(fl)
    hover_hold(fl, 20)


def wipe_out_first_group(fl):
    tanks = range(28, 32)
    target = tank_ahead(fl, tanks, 250)
    if fl.run()["nozzle_angle"] != 90:
        cruise(fl, target, 450, near(target, 32000), label="low towards the tank group")
    for n in range(3):
        target = tank_ahead(fl, tanks, 60)
        hover_to(fl, target, label="hover over the tanks", shot="tanks")
        bomb_from_hover(fl, "bomb the first tank of the group still standing")
    land_and_set_site(fl, "Q", "land beside them")
    vertical_take_off(fl)
    target = tank_ahead(fl, tanks, 60)
    hover_to(fl, target, label="hover over the last tank")
    bomb_from_hover(fl, "bomb it")


def lucifers_own_backyard(vex):
    fl = menu(vex, "MISSION", "COMMANDER", 4,
              "LUCIFER'S OWN BACKYARD as COMMANDER: the first tank group and the five SAM "
              "sites 22 to 26 of the home block bombed from the hover, re-armed twice on a "
              "landing site set on the spot; never leaving block 0,0.")
    take_off(fl)
    wipe_out_first_group(fl)
    for slot in (26, 25):
        target = sam_position(slot)
        hover_to(fl, target, label="in the hover to the SAM site %d" % slot)
        bomb_from_hover(fl, "bomb it")
    land_and_set_site(fl, "Q", "land beside it and re-arm")
    vertical_take_off(fl)
    for slot in (22, 24, 23):
        target = sam_position(slot)
        cruise(fl, target, 450, near(target, 40000), label="low to the SAM site %d" % slot)
        hover_to(fl, target, label="into the hover over it", shot="sam")
        bomb_from_hover(fl, "bomb it")


def hover_to_flight(fl, K=4):
    """Out of the hover into flight: the nose tilted down until the drift runs at 28 (the
    throttle raised to hold the height against the tilt), the nozzles to 45 degrees (half
    thrust, a stall only below 15) and full throttle; level, at 60 the nozzles aft and the
    undercarriage up; the flight law then takes the speed on."""
    fl.note("out of the hover: nose down to drift ahead, nozzles to 45, then aft")
    s = fl.run()
    while (s["speed"] >> 8) < 28:
        fl.check(s)
        plan = [set() for _ in range(K)]
        heading_keys(s, s["heading"], K, plan)
        hover_pitch_keys(s, 32, K, plan)
        throttle_keys(s, hover_throttle(s, 450), K, plan)
        fl.schedule(plan)
        s = fl.run()
    fl.schedule([{"4"}])
    s = fl.run()
    while (s["speed"] >> 8) < 60:
        fl.check(s)
        plan = [set() for _ in range(K)]
        heading_keys(s, s["heading"], K, plan)
        pitch_keys(s, altitude_pitch(s, 450), K, plan, band=2)
        throttle_keys(s, 248, K, plan)
        fl.schedule(plan)
        s = fl.run()
    fl.schedule([{"5"}])
    if s["gear_up"] == 0:
        fl.schedule([{"U"}])
    return fl.run()


def strike_the_base(fl):
    """From the first tank group, wiped out (so that it cannot reach the home base while the
    aircraft is away), low and straight to the enemy base, and a bomb on it from the hover."""
    hover_to_flight(fl)
    cruise(fl, ENEMY_BASE, 450, near(ENEMY_BASE, 40000),
           label="low and straight north-east to the enemy base, clear of the mountains")
    hover_to(fl, ENEMY_BASE, label="into the hover over the base", shot="base")
    bomb_from_hover(fl, "bomb it")


def operation_strike_force(vex):
    fl = menu(vex, "MISSION", "PILOT", 6,
              "OPERATION STRIKE FORCE as PILOT: the first tank group wiped out first (it "
              "reaches the home base after 5708 frames, before any aircraft can be back from "
              "the enemy base), then the enemy base 200 miles north-east bombed from the hover.")
    take_off(fl)
    wipe_out_first_group(fl)
    strike_the_base(fl)


def hover_gun(fl, slot, K=2, alt=450):
    """The gun from the hover: the rudder turns the nose onto the object's bearing on the
    spot, the nose tilted down onto it (which also drifts the jet slowly towards it), and a
    burst whenever it sits in the middle of the view inside the gun's 12,000. Ends when the
    object is destroyed."""
    fl.note("the gun selected (0)")
    fl.schedule([{"0"}, set()])
    while True:
        s, objs = fl.run(objects=True)
        fl.check(s)
        o = objs[slot]
        if not o["state"] & 0x7FFF:
            return s
        plan = [set() for _ in range(K)]
        want = bearing(s["pos_x"], s["pos_z"], o["x"], o["z"])
        heading_keys(s, want, K, plan)
        g = sight_offsets(s, o)
        aim = 0
        if g is not None:
            aim = -int(math.atan2(o["altitude"] - s["altitude"], g[2]) / (2 * math.pi) * 1024)
        hover_pitch_keys(s, max(0, min(40, aim)), K, plan)
        throttle_keys(s, hover_throttle(s, alt), K, plan)
        if g is not None:
            sx, sy, fwd = g
            if abs(sx) < 5 and abs(sy) < 5 and fwd < 11000:
                plan[0].add("SPACE")
                fl.shot("gun")
        fl.schedule(plan)


def combat(vex):
    fl = menu(vex, "COMBAT", "PILOT",
              title="COMBAT as PILOT: the first tank group as in OPERATION STRIKE FORCE, then "
              "the enemy base shot up with the gun from the hover.")
    take_off(fl)
    wipe_out_first_group(fl)
    hover_to_flight(fl)
    cruise(fl, ENEMY_BASE, 450, near(ENEMY_BASE, 60000),
           label="low and straight north-east to the enemy base, clear of the mountains")
    s = fl.run()
    b = bearing(s["pos_x"], s["pos_z"], ENEMY_BASE[0], ENEMY_BASE[1]) / 65536 * 2 * math.pi
    short = (int(ENEMY_BASE[0] - 6000 * math.sin(b)), int(ENEMY_BASE[1] - 6000 * math.cos(b)))
    hover_to(fl, short, label="into the hover 6,000 short of the base", shot="base")
    fl.note("the gun from the hover: three hits destroy the base")
    hover_gun(fl, 12)


def combat_practice(vex):
    fl = menu(vex, "COMBAT PRACTICE", "PILOT",
              title="COMBAT PRACTICE as PILOT: from the airborne start at 16000 the nozzles "
              "down at once and a hover descent (the hover's lift fades with height) to the "
              "first tank group, which is wiped out, then the enemy base.")
    fl.line("frames 1")
    fl.note("nozzles down: the hover sinks at up to 64 a frame from this height")
    fl.schedule([{"3"}])
    target = tank_ahead(fl, range(28, 32), 400)
    hover_to(fl, target, label="hover down and across to the tank group")
    wipe_out_first_group(fl)
    strike_the_base(fl)


def incoming_window(frame):
    """Whether frame lies in a run of the incoming-fire sequence: its timer of 1400 frames
    starts at the mission start and again after each 16-frame sequence."""
    k = (frame - 1399) % 1415
    return frame >= 1399 and k <= 17


def dogfight(fl, kills, missiles=False, K=2, band=(10560, 10940)):
    """Air combat between 10,000 and 11,000, where an enemy missile is lost the moment it
    meets the aircraft, and above 10,500, where the clouds are strewn close round the
    aircraft rather than far ahead on its line of fire (the gun's burst stops at the first
    object in the middle of the view, a cloud too): the nearest fighter ahead is steered onto
    the boresight with rudder and elevator, the gun fired when it sits in the middle of the
    view (and, with missiles, one fired at every lock). Ends when kills_aircraft reaches kills."""
    s = fl.run()
    while s["kills_aircraft"] < kills:
        fl.check(s)
        s, objs = fl.run(objects=True)
        best = None
        for slot in (15, 16, 17):
            o = objs[slot]
            if not o["state"] & 0x7FFF:
                continue
            g = sight_offsets(s, o)
            d = distance(s["pos_x"], s["pos_z"], o["x"], o["z"])
            if best is None or (g is not None) > (best[1] is not None) or \
                    ((g is not None) == (best[1] is not None) and d < best[2]):
                best = (slot, g, d, o)
        plan = [set() for _ in range(K)]
        slot, g, d, o = best
        want = bearing(s["pos_x"], s["pos_z"], o["x"], o["z"])
        heading_keys(s, want, K, plan)
        # Nose onto the target's elevation, kept inside the height band.
        if g is not None:
            sx, sy, fwd = g
            dy = o["altitude"] - s["altitude"]
            up = 4 * dy if dy > 0 else dy
            aim = -int(math.atan2(up, fwd) / (2 * math.pi) * 1024)
        else:
            aim = 0
        if s["altitude"] > band[1]:
            aim = max(aim, 18)
        elif s["altitude"] < band[0]:
            aim = min(aim, -22)
        else:
            aim = max(-15, min(14, aim))
        pitch_keys(s, max(-60, min(40, aim)), K, plan, band=1)
        throttle_keys(s, 248, K, plan)
        if g is not None:
            sx, sy, fwd = g
            if missiles and s["lock_countdown"] == 255 and s["missiles"] > 0 and \
                    s["missile_flight"] == 0:
                plan[0].add("9")
                plan[1 % K].add("SPACE")
            elif abs(sx) < 6 and abs(sy) < 6 and fwd < 60000:
                plan[0].add("SPACE")
        # Incoming fire comes every 1400 frames up here: a touch of roll left dodges it, and
        # no roll right may follow while it runs (that would bring it back on target).
        for i in range(K):
            f = s["frame"] + 1 + i
            if incoming_window(f):
                plan[i].discard("X")
                if (f - 1399) % 1415 in (4, 5):
                    plan[i].add("Z")
        fl.schedule(plan)
        if "SPACE" in plan[0] and s["kills_aircraft"] == 0 and g is not None and \
                abs(g[0]) < 3 and abs(g[1]) < 3:
            fl.shot("gun")
        s = fl.run()
    fl.hold(set())
    return s


def climb_to(fl, alt, toward, label):
    return cruise(fl, toward, alt, lambda s: s["altitude"] > alt - 50, label=label)


def the_tea_party(vex):
    fl = menu(vex, "MISSION", "COMMANDER", 1,
              "THE TEA PARTY as COMMANDER: a climb to 10,750, where the fighters fly and an "
              "enemy missile cannot follow, and two fighters taken out with gun and missiles.")
    take_off(fl)
    climb_to(fl, 10750, (12288, 900000), "climb north to 10,750")
    fl.shot("dogfight")
    dogfight(fl, 2, missiles=True)


def the_mig_alley_gauntlet(vex):
    fl = menu(vex, "MISSION", "COMMANDER", 5,
              "THE MIG ALLEY GAUNTLET as COMMANDER, flown with the joystick: three fighters "
              "shot down with the gun alone, no missile, chaff or flare; the fight kept "
              "between 10,000 and 11,000, where no enemy missile can follow.")
    fl.decoys = False
    take_off(fl)
    fl.note("the joystick on, centred: J calibrates it where it stands")
    fl.line("stick 128 128")
    fl.tap("J")
    fl.joystick = True
    climb_to(fl, 10750, (12288, 900000), "climb north to 10,750 on the stick")
    fl.shot("dogfight")
    dogfight(fl, 3)


FLIGHTS = {
    "mission5_the_mig_alley_gauntlet": the_mig_alley_gauntlet,
    "mission1_the_tea_party": the_tea_party,
    "mission6_operation_strike_force": operation_strike_force,
    "combat": combat,
    "combat_practice": combat_practice,
    "mission4_lucifers_own_backyard": lucifers_own_backyard,
    "mission0_red_mountain_pass": red_mountain_pass,
    "mission2_asylum_run": asylum_run,
    "mission3_insanity_flight": insanity_flight,
}


def main():
    vex = os.path.abspath(sys.argv[1])
    names = sys.argv[2:] or list(FLIGHTS)
    for name in names:
        try:
            FLIGHTS[name](vex)
            CURRENT[0].check(CURRENT[0].run())
            print("%s: the flight ended without meeting the objective" % name)
        except MissionComplete:
            finish(CURRENT[0], name)
        except CrashError as e:
            print("%s: %s" % (name, e))


if __name__ == "__main__":
    main()
