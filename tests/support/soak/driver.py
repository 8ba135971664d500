#!/usr/bin/env python3
"""The soak of the real programs: plays seeded random journeys on `game` or
`tutorial` built with the sanitizers, under a virtual X display with a
window manager, in a fresh home, until the time is up or a fault shows.

  driver.py --program game --bin build-asan/bin --minutes 30 [--seed N]
  driver.py --replay build-asan/soak/game-N/actions.jsonl

A fault (sanitizer report, crash, abnormal exit, a window that does not
answer for 10 s) ends the run with exit code 1; its folder holds the seed,
the actions (actions.jsonl, which --replay plays again), the last actions,
a screenshot, the sanitizer report and the program's output."""
import argparse
import json
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pool  # noqa: E402
from gamejourneys import GameJourneys, MAIN_TITLE  # noqa: E402
from program import Program  # noqa: E402
from tutorialjourneys import TutorialJourneys, TITLE as TUTORIAL_TITLE  # noqa: E402
from xsession import XSession  # noqa: E402

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
# Without one of them the journeys would go on blind: without xclip, for one,
# the game's journeys never learn the position and play no move.
TOOLS = ["Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "wmctrl", "xclip", "import"]


def parse():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--program", choices=["game", "tutorial"])
    p.add_argument("--bin", help="folder of the sanitizer build's programs")
    p.add_argument("--minutes", type=float, default=float(os.environ.get("PM_SOAK_MINUTES", "3")))
    p.add_argument("--seed", type=int, default=int(os.environ.get("PM_SOAK_SEED", "0") or 0) or None)
    p.add_argument("--out", default=None, help="folder for the runs' logs")
    p.add_argument("--pool-tool", default=None, help="the soak_pool program")
    p.add_argument("--zones-tool", default=None, help="the soak_zones program (the tutorial's soak)")
    p.add_argument("--source", default=SOURCE)
    p.add_argument("--replay", help="actions.jsonl of an earlier run to play again")
    return p.parse_args()


class Run:
    def __init__(self, args):
        self.args = args
        if args.replay:
            with open(args.replay) as f:
                header = json.loads(f.readline())
                self.replayed = [json.loads(line) for line in f if line.strip()]
            args.program = args.program or header["program"]
            args.bin = args.bin or header["bin"]
            args.seed = header["seed"]
            args.pool_tool = args.pool_tool or header.get("pool_tool")
            args.zones_tool = args.zones_tool or header.get("zones_tool")
        for tool in ("pool_tool", "zones_tool"):
            if getattr(args, tool):
                setattr(args, tool, os.path.abspath(getattr(args, tool)))
        if not args.program or not args.bin:
            sys.exit("driver.py: --program and --bin are needed")
        if args.seed is None:
            args.seed = random.SystemRandom().randrange(1, 10 ** 9)
        self.seed = args.seed
        out = os.path.abspath(args.out or os.path.join(args.bin, "..", "soak"))
        suffix = "-replay" if args.replay else ""
        self.dir = os.path.join(out, "%s-%d%s" % (args.program, self.seed, suffix))
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.home = tempfile.mkdtemp(prefix="pm-soak-home.")
        self.log = open(os.path.join(self.dir, "actions.jsonl"), "w")
        self.log.write(json.dumps({"program": args.program, "seed": self.seed, "bin": os.path.abspath(args.bin),
                                   "pool_tool": args.pool_tool, "zones_tool": args.zones_tool}) + "\n")
        self.done = []

    def record(self, action):
        # The replay keeps the pace of the run: each action at its time.
        if self.args.replay and "t" in action:
            time.sleep(max(0.0, self.started + action["t"] - time.monotonic()))
        else:
            action["t"] = round(time.monotonic() - self.started, 2)
        self.done.append(action)
        self.log.write(json.dumps(action, ensure_ascii=False) + "\n")
        self.log.flush()

    def main(self):
        missing = [t for t in TOOLS if not shutil.which(t)]
        if missing:
            print("soak: missing %s (./setup.sh soak installs them)" % ", ".join(missing), flush=True)
            shutil.rmtree(self.home, ignore_errors=True)
            return 1
        rng = random.Random(self.seed)
        files = pool.build(os.path.join(self.home, "pool"), self.args.source, self.args.pool_tool, self.seed)
        session = XSession()
        session.notes = os.path.join(self.dir, "seen.txt")
        binary = os.path.abspath(os.path.join(self.args.bin, self.args.program))
        program = Program(session, binary, self.home)
        try:
            if self.args.program == "game":
                journeys = GameJourneys(program, session, os.path.join(self.args.source, "data", "menus.tsv"),
                                        files, rng)
                first = MAIN_TITLE
            else:
                journeys = TutorialJourneys(program, session, self.args.source, files, rng, self.args.zones_tool)
                first = TUTORIAL_TITLE
            program.start()
            if not program.wait_window(lambda w, t: t == first, 120):
                return self.fail(session, program, program.fault() or "no window in 120 s")
            time.sleep(2)
            print("soak %s: seed %d on display %s, %s" % (self.args.program, self.seed, session.display,
                  "replaying %d actions" % len(self.replayed) if self.args.replay else
                  "%.1f minutes" % self.args.minutes), flush=True)
            self.started = time.monotonic()
            end = self.started + self.args.minutes * 60
            queue = list(self.replayed) if self.args.replay else []
            while True:
                if self.args.replay:
                    if not queue:
                        break
                    actions = [queue.pop(0)]
                else:
                    if time.monotonic() >= end:
                        break
                    actions = journeys.next_actions()
                for action in actions:
                    self.record(action)
                    journeys.execute(action)
                    fault = program.fault()
                    if fault:
                        return self.fail(session, program, fault)
            print("soak %s: seed %d, %d actions, no fault" % (self.args.program, self.seed, len(self.done)))
            return 0
        finally:
            program.stop()
            session.close()
            self.log.close()
            shutil.rmtree(self.home, ignore_errors=True)

    def fail(self, session, program, fault):
        shot = os.path.join(self.dir, "screenshot.png")
        session.screenshot(shot)
        report = [
            "soak %s: FAULT: %s" % (self.args.program, fault),
            "seed %d, after %d actions" % (self.seed, len(self.done)),
            "replay: python3 %s --replay %s" % (os.path.abspath(__file__), os.path.join(self.dir, "actions.jsonl")),
            "screenshot: " + shot, "", "last actions:"]
        report += ["  " + json.dumps(a, ensure_ascii=False) for a in self.done[-15:]]
        if "stopped answering" in fault:
            trace = program.stack()
            with open(os.path.join(self.dir, "stack.txt"), "w") as f:
                f.write(trace)
            frames = [line for line in trace.splitlines() if line.startswith("#")]
            if len(frames) > 45:
                frames = frames[:15] + ["..."] + frames[-30:]
            report += ["", "== the main thread when it stopped answering (stack.txt)", "\n".join(frames)]
        for path in program.sanitizer_reports():
            shutil.copy(path, self.dir)
            with open(path, errors="replace") as f:
                report += ["", "== " + os.path.basename(path), f.read()[:12000]]
        report += ["", "== program output (end)", program.output_tail()]
        shutil.copy(program.output, self.dir)
        text = "\n".join(report)
        with open(os.path.join(self.dir, "fault.txt"), "w") as f:
            f.write(text)
        print(text, flush=True)
        return 1


if __name__ == "__main__":
    run = Run(parse())
    run.replayed = getattr(run, "replayed", [])
    sys.exit(run.main())
