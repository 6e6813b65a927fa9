#!/usr/bin/env python3
"""Puts small faults into a copy of the code, one at a time, and reports the ones no test sees.

Each mutation in tools/mutations.json names a source file, an exact snippet of it (which must
occur there exactly once), its replacement, a class (the kind of fault: comparison, table,
dropped, sign) and an area (the part of the game). For each chosen mutation the tool writes the
changed file into a scratch copy of the tree, rebuilds (incrementally: one build directory is
reused, so only the changed file and the links are redone), runs the tests, and puts the file
back. A mutation the tests catch is "killed"; one that passes every test "survived". A snippet
that no longer matches the source is reported as "stale" and its mutation should be brought up
to date.

    tools/mutate.py                          # every mutation, the whole test suite
    tools/mutate.py --class comparison       # one class (repeatable)
    tools/mutate.py --area map --area sound  # one or more areas
    tools/mutate.py --id tank-home-le        # named mutations (repeatable, globs allowed)
    tools/mutate.py --filter 'Map*:Radar*'   # only the unit tests matching a gtest filter
    tools/mutate.py --list                   # the mutations, and any whose snippet has gone

It takes minutes per mutation with the whole suite: it is a developer's tool, not part of CI.
"""

import argparse
import fnmatch
import hashlib
import json
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_LIST = os.path.join(ROOT, "tools", "mutations.json")


def load_mutations(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    seen = set()
    for m in data:
        for key in ("id", "class", "area", "file", "find", "replace"):
            if key not in m:
                sys.exit(f"{path}: mutation {m.get('id', '?')} has no '{key}'")
        if m["id"] in seen:
            sys.exit(f"{path}: mutation id {m['id']} given twice")
        if m["find"] == m["replace"]:
            sys.exit(f"{path}: mutation {m['id']} changes nothing")
        seen.add(m["id"])
    return data


def chosen(mutations, args):
    out = []
    for m in mutations:
        if args.cls and m["class"] not in args.cls:
            continue
        if args.area and m["area"] not in args.area:
            continue
        if args.id and not any(fnmatch.fnmatch(m["id"], p) for p in args.id):
            continue
        out.append(m)
    return out


def tracked_files(src):
    """The files of the tree as git sees them: tracked plus new ones not ignored. A tree that
    is not a git checkout (an exported commit, say) is taken whole, build directories aside."""
    if not os.path.exists(os.path.join(src, ".git")):
        out = []
        for dirpath, dirnames, filenames in os.walk(src):
            dirnames[:] = [d for d in dirnames if not d.startswith("build") and d != ".git"]
            out += [os.path.relpath(os.path.join(dirpath, n), src) for n in filenames]
        return out
    out = subprocess.run(
        ["git", "-C", src, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True).stdout
    return [p for p in out.decode().split("\0") if p and os.path.isfile(os.path.join(src, p))]


def sync_tree(src, dst):
    """Copies the tree into the scratch copy, touching only the files that differ, so the
    reused build directory rebuilds only what changed since the last run."""
    files = set(tracked_files(src))
    for rel in files:
        a, b = os.path.join(src, rel), os.path.join(dst, rel)
        if os.path.exists(b) and same_bytes(a, b):
            continue
        os.makedirs(os.path.dirname(b), exist_ok=True)
        shutil.copy(a, b)  # a new time stamp, so the build sees the change
    for dirpath, _, filenames in os.walk(dst):
        rel_dir = os.path.relpath(dirpath, dst)
        for name in filenames:
            rel = os.path.normpath(os.path.join(rel_dir, name))
            if rel not in files:
                os.remove(os.path.join(dirpath, name))


def same_bytes(a, b):
    if os.path.getsize(a) != os.path.getsize(b):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def run(cmd, log, timeout=None, env=None):
    """Runs a command with its output in the log; returns its exit status, or None when it
    ran out of time."""
    with open(log, "ab") as f:
        f.write(("\n$ " + " ".join(cmd) + "\n").encode())
        f.flush()
        try:
            return subprocess.run(cmd, stdout=f, stderr=subprocess.STDOUT, timeout=timeout,
                                  env=env).returncode
        except subprocess.TimeoutExpired:
            return None


def configure(tree, build, log, jobs):
    """Configures the scratch build once, then builds it all (the tests run the game, the
    launcher, the tools and the fuzz targets)."""
    if not os.path.exists(os.path.join(build, "build.ninja")):
        if run(["cmake", "-S", tree, "-B", build, "-G", "Ninja",
                "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], log) != 0:
            sys.exit(f"configuring the scratch build failed; see {log}")
    return run(["cmake", "--build", build, "-j", str(jobs)], log) == 0


def run_tests(build, args, log):
    """True when every chosen test passes. Stops at the first failure: one is enough."""
    if args.filter:
        binary = os.path.join(build, "tests", "vex_tests")
        cmd = [binary, "--gtest_filter=" + args.filter, "--gtest_fail_fast", "--gtest_brief=1"]
    else:
        cmd = ["ctest", "--test-dir", build, "-j", str(args.jobs), "--stop-on-failure",
               "--timeout", str(args.timeout)]
        if args.exclude:
            cmd += ["-E", args.exclude]
    env = dict(os.environ)
    env.pop("VEX_UPDATE_GOLDEN", None)  # a mutant must never rewrite a golden trace
    env.pop("VEX_SCREENSHOT_DIR", None)
    return run(cmd, log, timeout=args.timeout * 4, env=env) == 0


def apply(path, m):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.count(m["find"]) != 1:
        return None
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace(m["find"], m["replace"]))
    return text


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--list-file", default=DEFAULT_LIST, help="the mutations (JSON)")
    p.add_argument("--class", dest="cls", action="append", help="pick mutations of this class")
    p.add_argument("--area", action="append", help="pick mutations of this area")
    p.add_argument("--id", action="append", help="pick mutations by id (globs allowed)")
    p.add_argument("--filter", help="run only vex_tests with this gtest filter")
    p.add_argument("--exclude", help="ctest -E: leave out the tests matching this regex")
    p.add_argument("--jobs", type=int, default=8, help="build and test jobs (default 8)")
    p.add_argument("--timeout", type=int, default=300, help="seconds per test (default 300)")
    p.add_argument("--source", default=ROOT,
                   help="the tree to mutate (default: this checkout, with its uncommitted files)")
    p.add_argument("--scratch", help="scratch copy (default /tmp/vex-mutate-<hash of tree>)")
    p.add_argument("--json", help="write the results to this file")
    p.add_argument("--list", action="store_true", help="list the chosen mutations and stop")
    p.add_argument("--no-baseline", action="store_true",
                   help="skip the check that the unchanged tree passes the chosen tests")
    args = p.parse_args()

    mutations = chosen(load_mutations(args.list_file), args)
    if args.list:
        stale = 0
        for m in mutations:
            path = os.path.join(os.path.abspath(args.source), m["file"])
            text = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
            mark = "" if text.count(m["find"]) == 1 else "  STALE: the snippet is not there once"
            stale += bool(mark)
            print(f"{m['id']:32} {m['class']:11} {m['area']:9} {m['file']}{mark}")
        print(f"{len(mutations)} mutations, {stale} stale")
        return 1 if stale else 0
    if not mutations:
        sys.exit("no mutation chosen")

    source = os.path.abspath(args.source)
    scratch = args.scratch or "/tmp/vex-mutate-" + hashlib.sha1(source.encode()).hexdigest()[:8]
    tree = os.path.join(scratch, "tree")
    build = os.path.join(scratch, "build")
    os.makedirs(tree, exist_ok=True)
    log = os.path.join(scratch, "mutate.log")
    open(log, "w").close()
    print(f"scratch copy {scratch}, log {log}", flush=True)
    sync_tree(source, tree)
    if not configure(tree, build, log, args.jobs):
        sys.exit(f"the unchanged tree does not build; see {log}")
    if not args.no_baseline and not run_tests(build, args, log):
        sys.exit(f"the unchanged tree fails the tests; see {log}")

    results = []
    for i, m in enumerate(mutations, 1):
        path = os.path.join(tree, m["file"])
        start = time.time()
        original = apply(path, m) if os.path.exists(path) else None
        if original is None:
            outcome = "stale"
        else:
            try:
                if not configure(tree, build, log, args.jobs):
                    outcome = "no-build"
                else:
                    outcome = "killed" if not run_tests(build, args, log) else "SURVIVED"
            finally:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(original)
        secs = time.time() - start
        results.append({**m, "outcome": outcome, "seconds": round(secs, 1)})
        print(f"[{i}/{len(mutations)}] {outcome:8} {m['id']} ({m['class']}, {m['area']}) "
              f"{secs:.0f}s", flush=True)
    configure(tree, build, log, args.jobs)  # leave the scratch build unchanged again

    print("\nclass        killed  survived  other")
    for cls in sorted({r["class"] for r in results}):
        rs = [r for r in results if r["class"] == cls]
        killed = sum(r["outcome"] == "killed" for r in rs)
        survived = sum(r["outcome"] == "SURVIVED" for r in rs)
        print(f"{cls:12} {killed:6} {survived:9} {len(rs) - killed - survived:6}")
    survivors = [r for r in results if r["outcome"] == "SURVIVED"]
    if survivors:
        print("\nsurvived (no test fails with these faults):")
        for r in survivors:
            print(f"  {r['id']}: {r['file']}: {r['find'].strip()!r} -> {r['replace'].strip()!r}")
    others = [r for r in results if r["outcome"] not in ("killed", "SURVIVED")]
    for r in others:
        print(f"  {r['outcome']}: {r['id']} ({r['file']})")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(results, f, indent=1)
    return 1 if survivors or others else 0


if __name__ == "__main__":
    sys.exit(main())
