#!/usr/bin/env python3
"""Writes a copy of a recorded play with `shot` lines added, for docs/gallery.

Usage: gallery_shots.py IN.script OUT.script NAME@WHEN [NAME@WHEN ...]

WHEN is a share of the play's frames (0.6: when 60 % of them have run), or
"end": 6.5 s after the play's last release (the strips pulled off), when the
finished room is shown again; the copy stops there. Then play the copy in
its level's scene, e.g.

  xvfb-run -a -s "-screen 0 1080x1920x24" build/tapepaint --headless \\
    --scene Level8 --script OUT.script --screenshot DIR --data-dir "$(mktemp -d)"
"""
import re
import sys


def frames_of(line):
    m = re.match(r"frames (\d+)", line)
    if m:
        return int(m.group(1))
    return 1 if line.startswith("move") else 0


def main(argv):
    if len(argv) < 4:
        print(__doc__)
        return 2
    lines = open(argv[1]).read().splitlines()
    marks = [arg.split("@", 1) for arg in argv[3:]]
    total = sum(frames_of(line) for line in lines)
    releases = [i for i, line in enumerate(lines) if line.strip() == "up"]
    last_up = releases[-1] if releases else len(lines) - 1
    out, done, ran = [], set(), 0
    for i, line in enumerate(lines):
        n = frames_of(line)
        for name, when in marks:
            if when == "end" or name in done or ran + n < float(when) * total:
                continue
            before = int(float(when) * total) - ran
            if line.startswith("frames") and before > 0:
                out.append(f"frames {before}")
                line = f"frames {n - before}" if n > before else ""
            out.append(f"shot {name}")
            done.add(name)
        if line:
            out.append(line)
        ran += n
        if i == last_up:
            for name, when in marks:
                if when == "end":
                    out += ["wait 6.5", f"shot {name}"]
            out.append("quit")
            break
    open(argv[2], "w").write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
