#!/usr/bin/python3
"""wine-run's own choices, shown with stand-ins for Wine and setarch on PATH, so that each can
be made to fail on cue: where setarch -R is refused, Wine starts as it is and this is said once,
however many tests start together; a start that Wine spoils before the program runs is tried
once more, and no other failure is, so a program that ran is never run twice.

usage: wine_run_test.py --wine-run tests/windows/wine-run
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness.checks import Failure, check  # noqa: E402

MESSAGE = ("err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data:"
           " c0000018")
REFUSAL = "setarch: failed to set personality to x86_64: Operation not permitted"
RETRY_NOTE = "trying once more"
SAID_REFUSED = "as setarch -R is refused"

# Wine and wineboot: each start is logged, then plays the next step of its plan (plan.NAME, one
# step a line; "run" once the plan is used up). "run" is the program doing its work.
WINE = r"""#!/usr/bin/env bash
name=$(basename "$0")
echo "$name ${STANDIN_LAYOUT:-randomised}" >>"$STANDIN_DIR/starts"
plan=$STANDIN_DIR/plan.$name step=run
if [ -s "$plan" ]; then step=$(head -n 1 "$plan"); sed -i 1d "$plan"; fi
case $step in
  spoil) echo "$STANDIN_MESSAGE" >&2; exit 1 ;;
  run) echo "$name" >>"$STANDIN_DIR/ran"; echo ran ;;
  child-spoiled) echo "$name" >>"$STANDIN_DIR/ran"; echo "$STANDIN_MESSAGE" >&2
                 echo "[  FAILED  ] 1 test"; exit 1 ;;
  quiet-fail) echo "$name" >>"$STANDIN_DIR/ran"; exit 1 ;;
  spoil-hang) echo "$STANDIN_MESSAGE" >&2; exec sleep 60 ;;
  child-spoiled-crash) echo "wine" >>"$STANDIN_DIR/ran"; echo "$STANDIN_MESSAGE" >&2; exit 3 ;;
esac
"""
# The server: "-p" starts one unless one runs (status 2), and needs the prefix folder, as Wine's.
WINESERVER = r"""#!/usr/bin/env bash
[ "$1" = -p ] || exit 0
[ -d "$WINEPREFIX" ] || { echo "wineserver: chdir to $WINEPREFIX: No such file" >&2; exit 1; }
[ -e "$STANDIN_DIR/server" ] && exit 2
touch "$STANDIN_DIR/server"
"""
# setarch refuses as it does under a seccomp profile, or runs the command with the layout fixed.
SETARCH = r"""#!/usr/bin/env bash
if [ -e "$STANDIN_DIR/refuse" ]; then echo "$STANDIN_REFUSAL" >&2; exit 1; fi
[ "$1" = -R ] && shift
STANDIN_LAYOUT=fixed exec "$@"
"""


class Stage:
    """A prefix of its own and the stand-ins' folder; `started` runs wine-run as a test would."""

    def __init__(self, wine_run, root, name, refuse):
        self.wine_run = wine_run
        self.dir = os.path.join(root, name)
        bin_dir = os.path.join(self.dir, "bin")
        os.makedirs(bin_dir)
        for tool, text in (("wine", WINE), ("wineboot", WINE), ("wineserver", WINESERVER),
                           ("setarch", SETARCH)):
            path = os.path.join(bin_dir, tool)
            with open(path, "w") as f:
                f.write(text)
            os.chmod(path, 0o755)
        self.env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"],
                        STANDIN_DIR=self.dir, STANDIN_MESSAGE=MESSAGE, STANDIN_REFUSAL=REFUSAL,
                        UKISOMI_WINEPREFIX=os.path.join(self.dir, "prefix"))
        self.env.pop("WINEDEBUG", None)
        self.refuse(refuse)

    def refuse(self, refuse):
        path = os.path.join(self.dir, "refuse")
        if refuse:
            open(path, "w").close()
        elif os.path.exists(path):
            os.unlink(path)

    def end_server(self):
        os.unlink(os.path.join(self.dir, "server"))

    def plan(self, name, steps):
        with open(os.path.join(self.dir, "plan." + name), "w") as f:
            f.write("".join(step + "\n" for step in steps))

    def lines(self, name):
        path = os.path.join(self.dir, name)
        if not os.path.exists(path):
            return []
        with open(path) as f:
            return f.read().splitlines()

    def started(self, timeout=None):
        env = dict(self.env)
        if timeout is not None:
            env["UKISOMI_WINE_TIMEOUT"] = timeout
        return subprocess.Popen([self.wine_run, "Program.exe", "--flag"], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def run(self, timeout=None):
        process = self.started(timeout)
        out, err = process.communicate(timeout=60)
        return process.returncode, out, err


def layout_is_probed_once_a_run(wine_run, root):
    """Refused: 24 runs started together all pass, all start Wine randomised, and one line says
    why. A later run whose system allows setarch starts Wine with the layout fixed."""
    stage = Stage(wine_run, root, "refused", refuse=True)
    processes = [stage.started() for _ in range(24)]
    outputs = [p.communicate(timeout=60) for p in processes]
    results = [(p.returncode, out, err) for p, (out, err) in zip(processes, outputs)]
    failed = [r for r in results if r[0] != 0 or r[1] != "ran\n"]
    check(not failed, "runs failed where setarch is refused: %r" % failed[:3])
    said = [line for r in results for line in r[2].splitlines() if SAID_REFUSED in line]
    check(len(said) == 1, "the refusal was said %d times, not once: %r" % (len(said), said[:3]))
    check(REFUSAL in said[0], "the refusal does not say why: %r" % said[0])
    starts = stage.lines("starts")
    check(starts == ["wineboot randomised"] + ["wine randomised"] * 24,
          "starts where setarch is refused: %r" % starts)
    print("refused: 24 runs passed, said once: %s" % said[0])

    stage.end_server()
    stage.refuse(False)
    status, out, err = stage.run()
    check(status == 0 and out == "ran\n" and not err, "allowed: %r" % ((status, out, err),))
    check(stage.lines("starts")[-2:] == ["wineboot fixed", "wine fixed"],
          "a new run where setarch works did not fix the layout: %r" % stage.lines("starts")[-2:])
    print("allowed: the next run starts Wine with the layout fixed, silently")


# name, wineboot's plan, wine's plan, UKISOMI_WINE_TIMEOUT, status, runs of the program,
# starts of wine, retried
RETRY_CASES = [
    ("spoiled once, then ran", [], ["spoil"], None, 0, 1, 2, True),
    ("spoiled twice: fails, showing why", [], ["spoil", "spoil"], None, 1, 0, 2, True),
    ("a child spoiled after the program ran", [], ["child-spoiled"], None, 1, 1, 1, False),
    ("failed with no output", [], ["quiet-fail"], None, 1, 1, 1, False),
    ("a child spoiled, then the program crashed", [], ["child-spoiled-crash"], None, 3, 1, 1,
     False),
    ("spoiled, then hung: the timeout ends it", [], ["spoil-hang"], "1", 124, 0, 1, False),
    ("wineboot spoiled once", ["spoil"], [], None, 0, 1, 1, True),
    ("a timeout that is no number", [], [], "soon", 2, 0, 0, False),
]


def spoiled_starts_are_tried_once(wine_run, root):
    for i, (name, boot, plan, limit, status, runs, starts, retried) in enumerate(RETRY_CASES):
        stage = Stage(wine_run, root, "retry%d" % i, refuse=True)
        stage.plan("wineboot", boot)
        stage.plan("wine", plan)
        got, out, err = stage.run(limit)
        what = "%s: status %d, output %r, errors %r" % (name, got, out, err)
        check(got == status, what)
        check(stage.lines("ran").count("wine") == runs, "%s: the program ran %d times"
              % (name, stage.lines("ran").count("wine")))
        wine_starts = stage.lines("starts").count("wine randomised")
        check(wine_starts == starts, "%s: wine started %d times" % (name, wine_starts))
        check((RETRY_NOTE in err) == retried, what)
        check(stage.lines("ran").count("wineboot") == (limit != "soon"), what)
        if status == 0:
            check(out == "ran\n", "%s: the spoiled start's output reached the caller: %r"
                  % (name, out))
        elif plan and plan[-1] == "spoil":
            check(MESSAGE in out, "%s: the failure's output is not shown" % name)
        print("%s: status %d, program ran %d, wine started %d" % (name, got, runs, wine_starts))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wine-run", required=True, help="tests/windows/wine-run")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as root:
        try:
            layout_is_probed_once_a_run(args.wine_run, root)
            spoiled_starts_are_tried_once(args.wine_run, root)
        except Failure as e:
            print("FAIL: %s" % e)
            return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
