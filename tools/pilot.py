#!/usr/bin/env python3
"""A closed-loop pilot that plans scripted flights on the real game.

The game runs headless on a virtual clock and is deterministic, so a flight can be planned
by flying it: the pilot keeps the input script written so far, runs the game on it, reads the
aircraft's state from the last row of the flight-data trace (and, when asked, the world
trace), decides which keys to hold over the next few frames, appends them and runs again. The
result is an ordinary input script of key presses and frame counts, with a comment before
each leg, which is what tests/golden keeps.

Used as a library by the mission planners (tools/plan_missions.py); nothing here is part of
the game or the test binary.
"""

import math
import os
import subprocess
import tempfile

# Keys as the game's control mapping reads them.
RUDDER_RIGHT, RUDDER_LEFT = "PERIOD", "COMMA"
ROLL_LEFT, ROLL_RIGHT = "Z", "X"
NOSE_UP, NOSE_DOWN = "SLASH", "APOSTROPHE"
THROTTLE_UP, THROTTLE_DOWN = "P", "O"

# Landing sites and the home base, in world units.
HOME = (12288, 36864)
SITES = [(12288, 36864), (14336, 145408), (145408, 14336), (145408, 145408)]


def signed16(v):
    v &= 0xFFFF
    return v - 0x10000 if v >= 0x8000 else v


def wrap_angle(a):
    """An Angle16 difference as a signed value, -32768..32767."""
    return signed16(int(a))


def bearing(fx, fz, tx, tz):
    """Heading (Angle16, 0 north, clockwise) from (fx, fz) to (tx, tz)."""
    dx = signed32(tx - fx)
    dz = signed32(tz - fz)
    return int(round(math.atan2(dx, dz) / (2 * math.pi) * 65536)) & 0xFFFF


def signed32(v):
    v &= 0xFFFFFFFF
    return v - 0x100000000 if v >= 0x80000000 else v


def distance(fx, fz, tx, tz):
    return math.hypot(signed32(tx - fx), signed32(tz - fz))


class CrashError(RuntimeError):
    pass


class MissionComplete(Exception):
    """The objective is met: the mission-complete picture shows and no more frames run."""


class Flight:
    """An input script being planned, and the game run on it."""

    def __init__(self, vex, lines=()):
        self.vex = vex
        self.lines = list(lines)
        self.held = set()
        self.work = tempfile.mkdtemp(prefix="vex_pilot_")
        self.runs = 0
        self.state = None
        self.shots = set()
        # Chaff against a radar-guided enemy missile, flares against a heat-seeker: one
        # release as soon as a launch shows (its life jumps up); False flies without them.
        self.decoys = True
        self.last_life = 0
        # With the joystick on (J), the roll and elevator keys and Space become stick
        # positions and the fire button (the stick's second button) instead.
        self.joystick = False
        self.stick = (128, 128, False)

    # --- writing the script -------------------------------------------------------------

    def note(self, text):
        self.lines.append("# " + text)

    def shot(self, what):
        """Marks a moment for a screenshot of the pilot's notes (tools/pilot_shots.py); the
        first mark of a name counts."""
        if what not in self.shots:
            self.shots.add(what)
            self.lines.append("# shot " + what)

    def line(self, text):
        self.lines.append(text)

    def hold(self, keys):
        """Holds exactly the keys given (releases the others held so far)."""
        keys = set(keys)
        if self.joystick:
            keys = self.stick_for(keys)
        up = sorted(self.held - keys)
        down = sorted(keys - self.held)
        if up:
            self.lines.append("up " + " ".join(up))
        if down:
            self.lines.append("down " + " ".join(down))
        self.held = keys

    def stick_for(self, keys):
        """Moves the stick for the roll and elevator keys and the fire button for Space;
        returns the keys left for the keyboard."""
        x = 60 if ROLL_LEFT in keys else 200 if ROLL_RIGHT in keys else 128
        y = 60 if NOSE_DOWN in keys else 200 if NOSE_UP in keys else 128
        fire = "SPACE" in keys
        if (x, y) != self.stick[:2]:
            self.lines.append("stick %d %d" % (x, y))
        if fire != self.stick[2]:
            self.lines.append("button 2 %s" % ("down" if fire else "up"))
        self.stick = (x, y, fire)
        return keys - {ROLL_LEFT, ROLL_RIGHT, NOSE_DOWN, NOSE_UP, "SPACE"}

    def frames(self, n):
        if n <= 0:
            return
        last = self.lines[-1] if self.lines else ""
        if last.startswith("frames "):
            self.lines[-1] = "frames %d" % (int(last.split()[1]) + n)
        else:
            self.lines.append("frames %d" % n)

    def schedule(self, per_frame):
        """Holds per_frame[i] (a set of keys) on the i-th of the next frames."""
        s = self.state
        if s is not None and per_frame:
            life = s["enemy_missile_life"]
            if self.decoys and life > self.last_life:
                per_frame[0] = per_frame[0] | {"C" if s["enemy_guidance"] == 0 else "I"}
            self.last_life = life
        i = 0
        while i < len(per_frame):
            j = i
            while j < len(per_frame) and per_frame[j] == per_frame[i]:
                j += 1
            self.hold(per_frame[i])
            self.frames(j - i)
            i = j

    def tap(self, key):
        self.hold(set())
        self.lines.append("tap " + key)

    def trim_to_end(self):
        """Cuts the frames planned past the end of the mission: once the mission-complete
        picture shows no frame runs, and a script waiting for one would wait for ever."""
        while True:
            self.run()
            if self.status != 3:
                return
            while not self.lines[-1].startswith("frames "):
                self.lines.pop()
            n = int(self.lines[-1].split()[1]) - 1
            if n > 0:
                self.lines[-1] = "frames %d" % n
            else:
                self.lines.pop()

    def text(self):
        return "\n".join(self.lines) + "\n"

    # --- running the game ---------------------------------------------------------------

    def run(self, objects=False, rows=False, extra=()):
        """Runs the script so far; returns the last trace row (and the object rows of the
        last frame when objects is set, all rows when rows is set)."""
        script = os.path.join(self.work, "script.txt")
        trace = os.path.join(self.work, "trace.csv")
        world = os.path.join(self.work, "objects.csv")
        with open(script, "w") as f:
            f.write(self.text())
        cmd = [self.vex, "--headless", "--script", script, "--trace", trace]
        if objects:
            cmd += ["--objects", world]
        cmd += list(extra)
        self.status = subprocess.run(cmd, cwd=self.work, check=False,
                                     stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL).returncode
        self.runs += 1
        with open(trace) as f:
            header = f.readline().strip().split(",")
            if rows:
                all_rows = [dict(zip(header, map(int, l.split(",")))) for l in f if l.strip()]
                last = all_rows[-1] if all_rows else None
            else:
                f.seek(0, os.SEEK_END)
                size = f.tell()
                f.seek(max(0, size - 2000))
                tail = f.read().strip().split("\n")[-1]
                last = dict(zip(header, map(int, tail.split(","))))
        self.state = last
        result = [last]
        if objects:
            result.append(last_objects(world))
        if rows:
            result.append(all_rows)
        return result[0] if len(result) == 1 else tuple(result)

    def check(self, s):
        if s["mission_complete"]:
            raise MissionComplete()
        if s["crash_reason"]:
            raise CrashError("crash %d at frame %d" % (s["crash_reason"], s["frame"]))


def last_objects(path):
    """The 50 slots of the last frame of a world trace: slot -> dict."""
    with open(path) as f:
        f.seek(0, os.SEEK_END)
        size = f.tell()
        f.seek(max(0, size - 6000))
        lines = f.read().strip().split("\n")[-50:]
    out = {}
    for l in lines:
        frame, slot, x, z, alt, state, aux = map(int, l.split(","))
        out[slot] = dict(frame=frame, x=x & 0xFFFFFFFF, z=z & 0xFFFFFFFF, altitude=alt,
                         state=state, aux=aux)
    return out


# --- control laws: each gives the keys for the next K frames -------------------------------


def rudder_frames(err, rudder=0, most=61):
    """Frames of rudder whose turn comes closest to err (Angle16) without passing it: the
    rudder steps by 2 a frame from where it is, up to 122, and the heading turns by one and
    a half times the rudder; released, the rudder centres at once."""
    n, turn, r = 0, 0.0, abs(rudder)
    while n < most:
        r2 = min(r + 2, 122)
        if turn + 1.5 * r2 > abs(err):
            break
        turn += 1.5 * r2
        r = r2
        n += 1
    return n


def heading_keys(s, want, K, plan):
    """Rudder towards heading want; the wings snapped level with a tap of aileron."""
    err = wrap_angle(want - s["heading"])
    roll = s["roll"]
    rudder = s["rudder"]
    first = 0
    if (abs(roll) > 40 and abs(err) < 2500) or abs(roll) > 2500:
        # One frame of aileron against the bank: within the detent it snaps level.
        plan[0].add(ROLL_LEFT if roll < 0 else ROLL_RIGHT)
        first = 1
    if rudder != 0 and (rudder > 0) != (err > 0):
        first = max(first, 1)  # a frame with no rudder centres it
        rudder = 0
    if first:
        rudder = 0
    n = min(K - first, rudder_frames(err, rudder))
    for i in range(first, first + n):
        plan[i].add(RUDDER_RIGHT if err > 0 else RUDDER_LEFT)
    return n


def pitch_keys(s, want, K, plan, band=4):
    """Elevator towards pitch want (positive nose down); a one-frame tap re-trims."""
    err = want - s["pitch"]
    if err < -band:
        n = min(K, max(1, int(math.sqrt(4 * -err))))
        for i in range(n):
            plan[i].add(NOSE_UP)
    elif err > band:
        n = min(K, max(1, int(math.sqrt(8 * err))))
        for i in range(n):
            plan[i].add(NOSE_DOWN)
    elif err != 0 and s["elevator"] != 0:
        plan[0].add(NOSE_UP if err < 0 else NOSE_DOWN)


def throttle_keys(s, want, K, plan):
    t = s["throttle"]
    if t < want:
        for i in range(min(K, (want - t + 3) // 4)):
            plan[i].add(THROTTLE_UP)
    elif t > want:
        for i in range(min(K, (t - want + 3) // 4)):
            plan[i].add(THROTTLE_DOWN)


def altitude_pitch(s, alt, climb=-48, dive=36, band=40):
    """The pitch that holds, gains or loses altitude: any pitch in -16..15 flies level."""
    a = s["altitude"]
    if a < alt - band:
        return climb if a < alt - 400 else -28
    if a > alt + band:
        return dive if a > alt + 400 else 24
    return 0


def cruise(fl, target, alt, until, throttle=248, K=8, label=None, dive=36):
    """Flies towards target (x, z) at altitude alt until until(state) holds."""
    if label:
        fl.note(label)
    s = fl.run()
    while not until(s):
        fl.check(s)
        plan = [set() for _ in range(K)]
        want = bearing(s["pos_x"], s["pos_z"], target[0], target[1])
        heading_keys(s, want, K, plan)
        pitch_keys(s, altitude_pitch(s, alt, dive=dive), K, plan)
        throttle_keys(s, throttle, K, plan)
        fl.schedule(plan)
        s = fl.run()
    fl.hold(set())
    return s


def near(target, radius):
    return lambda s: distance(s["pos_x"], s["pos_z"], target[0], target[1]) < radius


# --- the mountains: a pair in every cell whose indices are both multiples of 4 -------------

MOUNTAIN_X = (0x8800, 0xE800)  # local x of the pair's footprint (west and east mountain)
MOUNTAIN_Z = (0x6800, 0x9800)  # local z


def over_mountain(x, z, margin=2048):
    """Whether (x, z) lies over a mountain pair's footprint (with a margin), where flying
    below the peaks (altitude 1536) risks "HIT MOUNTAIN"."""
    cx, lx = (x >> 16) & 0xFFFF, x & 0xFFFF
    cz, lz = (z >> 16) & 0xFFFF, z & 0xFFFF
    if cx % 4 or cz % 4:
        return False
    return (MOUNTAIN_X[0] - margin <= lx < MOUNTAIN_X[1] + margin and
            MOUNTAIN_Z[0] - margin <= lz < MOUNTAIN_Z[1] + margin)


def leg_clear(a, b, step=500):
    """Whether the straight leg from a to b stays clear of every mountain footprint."""
    d = distance(a[0], a[1], b[0], b[1])
    n = max(1, int(d / step))
    for i in range(n + 1):
        x = int(a[0] + (b[0] - a[0]) * i / n)
        z = int(a[1] + (b[1] - a[1]) * i / n)
        if over_mountain(x, z):
            return False
    return True


# --- the hover and the vertical landing ----------------------------------------------------


def stopping_distance(speed_units):
    """Ground covered while the hover drift runs down by one unit a frame from speed_units
    (a frame at drift s covers about 4 s units)."""
    return 2 * speed_units * (speed_units + 1)


def hover_throttle(s, alt):
    """The throttle that holds the hover level (or climbs or sinks towards alt): the lift is
    throttle / 2 - tilt - 80 - 4 x (altitude high byte), shifted right by 4, so any lift in
    0..15 keeps the height."""
    hb = min(s["altitude"] >> 8, 31)
    roll_hi = signed16(s["roll"]) >> 8
    tilt = (abs(roll_hi) * 4 + abs(s["pitch"])) >> 1
    level = 2 * (80 + 4 * hb + tilt) + 8
    if s["altitude"] < alt - 60:
        level += 24
    elif s["altitude"] > alt + 60:
        level -= 24
    return max(0, min(248, (level + 3) // 4 * 4))


def hover_pitch_keys(s, want, K, plan):
    """Elevator towards pitch want in the hover, where the elevator trims to 0 and the pitch
    moves by elevator / 4 a frame: held n frames nose up it moves by 0, 0, 1, 2, 4, 6, 9..
    and nose down by 0, 1, 2, 3, 4, 6, 8..; released it stays."""
    err = want - s["pitch"]
    if err == 0:
        return
    total, n = 0, 0
    while n < K:
        k = n  # the n-th held frame's elevator is 2k nose up, -k nose down
        step = (2 * k) >> 2 if err < 0 else (k + 3) >> 2
        if total + step > abs(err):
            break
        total += step
        n += 1
    if total == 0:
        return
    for i in range(n):
        plan[i].add(NOSE_UP if err < 0 else NOSE_DOWN)


def hover_to(fl, target, K=4, label=None, radius=1200, alt=450, shot=None):
    """From flight at low altitude: nozzles down at the point where the drift, running down,
    ends near target; then creep to it in the hover (nose down drifts ahead, nose up back).
    Returns the state, hovering still over target."""
    if label:
        fl.note(label)

    def due(s):
        d = distance(s["pos_x"], s["pos_z"], target[0], target[1])
        return d <= stopping_distance(s["speed"] >> 8) + 1500

    s = fl.run()
    if s["nozzle_angle"] != 90:
        s = cruise(fl, target, s["altitude"], due, K=4)
        fl.note("nozzles down, hover throttle")
        fl.schedule([{"3"}])
    while True:
        s = fl.run()
        fl.check(s)
        d = distance(s["pos_x"], s["pos_z"], target[0], target[1])
        sp = s["speed"] >> 8
        if shot and d < 7000:
            fl.shot(shot)  # the target ahead, just below the horizon
        if d < radius and sp == 0 and s["pitch"] == 0:
            break
        plan = [set() for _ in range(K)]
        want = bearing(s["pos_x"], s["pos_z"], target[0], target[1])
        err = wrap_angle(want - s["heading"])
        along = d * math.cos(err / 65536 * 2 * math.pi)
        if d > 3000 or (d >= radius and sp == 0 and abs(err) > 2048):
            heading_keys(s, want, K, plan)  # at no drift the rudder turns on the spot
        else:
            heading_keys(s, s["heading"], K, plan)
        # The drift runs to |pitch|: tilted as far as the drift still to be made allows.
        v = int(math.sqrt(max(0.0, abs(along) - radius / 2) / 2))
        if abs(err) > 4096 and (d > 3000 or sp == 0):
            v = 0
        if d < radius:
            v = 0
        v = min(v, 48)
        hover_pitch_keys(s, v if along >= 0 else -v, K, plan)
        throttle_keys(s, hover_throttle(s, alt), K, plan)
        fl.schedule(plan)
    fl.hold(set())
    return s


def vertical_landing(fl, K=4, label=None):
    """Down from the hover at 4 units a frame (a reading of -1 on the vertical-speed
    indicator), the wings and nose level; throttle shut on the ground."""
    if label:
        fl.note(label)
    s = fl.run()
    if s["gear_up"]:
        fl.note("undercarriage down")
        fl.schedule([{"U"}])
        s = fl.run()
    while s["on_ground"] == 0:
        plan = [set() for _ in range(K)]
        heading_keys(s, s["heading"], K, plan)
        hover_pitch_keys(s, 0, K, plan)
        throttle_keys(s, 100 if s["altitude"] < 700 else 140, K, plan)
        fl.schedule(plan)
        s = fl.run()
        fl.check(s)
    fl.shot("landed")
    fl.note("on the ground: throttle shut")
    while s["throttle"] > 0:
        plan = [set() for _ in range(K)]
        throttle_keys(s, 0, K, plan)
        fl.schedule(plan)
        s = fl.run()
        fl.check(s)
    fl.hold(set())
    return s


# --- air combat ----------------------------------------------------------------------------


def sight_offsets(s, o):
    """Where an object shows in the view, roughly, with the wings level: (sx, sy, forward)
    in pixels from the boresight (focal length 128; sy positive below) and world units ahead.
    Heights count four world units to one above the aircraft and one below, as the
    projection takes them."""
    dx = signed32(o["x"] - s["pos_x"])
    dz = signed32(o["z"] - s["pos_z"])
    dy = o["altitude"] - s["altitude"]
    up = 4 * dy if dy > 0 else dy
    h = math.hypot(dx, dz)
    lat = math.atan2(dx, dz) - s["heading"] / 65536 * 2 * math.pi
    lat = (lat + math.pi) % (2 * math.pi) - math.pi
    fwd = h * math.cos(lat)
    if fwd <= 0:
        return None
    sx = 128 * h * math.sin(lat) / fwd
    nose = -s["pitch"] / 1024 * 2 * math.pi
    sy = 128 * math.tan(nose - math.atan2(up, fwd))
    return sx, sy, fwd
