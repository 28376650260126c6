#!/usr/bin/env python3
"""`make test-web`: the web build played in Debian's Chromium, headless.

1. The desktop build plays the first level's careful script headless and
   takes a picture of the finished wall: the reference.
2. The page plays the same script (named in its address) on a local server,
   hands out the same report and the same picture, and reloads itself: the
   reloaded page must find the saves the first one made.
3. A new browser on the same profile (the tab and the browser closed) must
   find them too; a page whose browser has no storage plays on in memory and
   says so.
4. The download stays within its size budget.
Prints the figures it saw (sizes, first frame, drawn frames per second).
"""
import argparse
import gzip
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shrink_png  # noqa: E402
import web_serve  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CAREFUL = os.path.join(ROOT, "content", "levels", "level1.careful.script")
MAX_DOWNLOAD = 15 * 1000 * 1000
MAX_COMPRESSED = 6 * 1000 * 1000
# Two software renderers (Mesa's llvmpipe, Chromium's SwiftShader) differ in
# rounding at edges and in gradients: a small mean difference, and few pixels
# far apart. A wrong wall (unpainted, tape left on, another moment) is far beyond both.
MEAN_TOLERANCE = 4.0         # mean absolute difference per channel, of 255
FAR_PIXELS_TOLERANCE = 0.02  # share of pixels with a channel more than 64 apart
FAR = 64


class Failure(Exception):
    pass


def check(ok, what):
    if not ok:
        raise Failure(what)
    print(f"  ok: {what}")


def read_png(data):
    """(width, height, RGB bytes) of a PNG picture's bytes."""
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        f.write(data)
        f.flush()
        try:
            width, height, channels, rows = shrink_png.read_png(f.name)
        except ValueError as e:
            raise Failure(str(e))
    rgb = bytearray()
    for line in rows:
        if channels == 3:
            rgb += line
        else:
            for i in range(0, len(line), 4):
                rgb += line[i:i + 3]
    return width, height, bytes(rgb)


def compare(a, b):
    """(mean absolute channel difference, share of far pixels) of two same-size pictures."""
    (wa, ha, pa), (wb, hb, pb) = a, b
    if (wa, ha) != (wb, hb):
        raise Failure(f"pictures of different sizes: {wa}x{ha} and {wb}x{hb}")
    total, far = 0, 0
    for i in range(0, len(pa), 3):
        d = max(abs(pa[i] - pb[i]), abs(pa[i + 1] - pb[i + 1]), abs(pa[i + 2] - pb[i + 2]))
        total += abs(pa[i] - pb[i]) + abs(pa[i + 1] - pb[i + 1]) + abs(pa[i + 2] - pb[i + 2])
        far += d > FAR
    return total / len(pa), far / (wa * ha)


# --- the scripts ---
def test_scripts(folder):
    """The careful script with a picture taken once the tape is off the wall,
    a short look at the saves, and the desktop's copy of the first."""
    with open(CAREFUL) as f:
        lines = f.read().splitlines()
    last_up = max(i for i, line in enumerate(lines) if line.split("#")[0].strip() == "up")
    # The picture before the level's screens come up; the next frames finish the level.
    play = lines[:last_up + 1] + ["shot finished_wall"] + lines[last_up + 1:]
    with open(os.path.join(folder, "level1.script"), "w") as f:
        f.write("\n".join(play) + "\n")
    with open(os.path.join(folder, "look.script"), "w") as f:
        f.write("# a short look: the map as the saves left it\nwait 1\n")
    early = lines[:12] + ["shot level_start"]
    with open(os.path.join(folder, "early.script"), "w") as f:
        f.write("\n".join(early) + "\n")


def desktop_reference(desktop, folder):
    out = os.path.join(folder, "desktop")
    os.makedirs(out, exist_ok=True)
    runs = {}
    for name in ("level1", "early"):
        report = os.path.join(out, name + ".json")
        cmd = ["xvfb-run", "-a", desktop, "--headless", "--script", os.path.join(folder, "scripts", name + ".script"),
               "--report", report, "--screenshot", out, "--data-dir", os.path.join(out, "data-" + name)]
        r = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
        if r.returncode != 0:
            raise Failure(f"the desktop build's run failed ({r.returncode}): {r.stderr[-2000:]}")
        with open(report) as f:
            runs[name] = json.load(f)
    return out, runs


# --- the browser ---
class Browser:
    def __init__(self, profile, size):
        self.profile, self.size, self.proc = profile, size, None

    def open(self, url):
        cmd = [shutil.which("chromium") or "chromium", "--headless", "--no-sandbox", "--use-angle=swiftshader",
               "--enable-unsafe-swiftshader", "--disable-background-timer-throttling",
               "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
               "--no-first-run", "--no-default-browser-check", "--disable-extensions",
               f"--user-data-dir={self.profile}", f"--window-size={self.size[0]},{self.size[1]}",
               "--enable-logging=stderr", url]
        self.log = open(os.path.join(self.profile + ".log"), "ab")
        self.proc = subprocess.Popen(cmd, stdout=self.log, stderr=self.log, start_new_session=True)

    def close(self):
        if self.proc and self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(timeout=15)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        self.proc = None
        self.log.close()

    def console(self):
        """The page's console lines, for a failure's message."""
        with open(self.profile + ".log", "rb") as f:
            lines = [l.decode("utf-8", "replace") for l in f.read().splitlines() if b"CONSOLE" in l]
        return "\n".join(lines[-25:])


class Results:
    def __init__(self, folder):
        self.folder, self.cond = folder, threading.Condition()

    def arrived(self, name):
        with self.cond:
            self.cond.notify_all()

    def wait(self, name, seconds, browser):
        path = os.path.join(self.folder, name)
        end = time.time() + seconds
        with self.cond:
            while not os.path.exists(path):
                if time.time() > end:
                    raise Failure(f"no {name} from the page within {seconds} s; its console:\n{browser.console()}")
                if browser.proc.poll() is not None:
                    raise Failure(f"the browser stopped ({browser.proc.returncode}); its console:\n{browser.console()}")
                self.cond.wait(1)
        with open(path, "rb") as f:
            data = f.read()
        return json.loads(data) if name.endswith("report") else data


def page_url(port, script, post, then=None, size=None, page="index.html"):
    q = {"script": script, "post": post}
    if size:
        q["size"] = size
    if then:
        q["then"] = then
    return f"http://127.0.0.1:{port}/{page}?" + urllib.parse.urlencode(q)


def level_end(report):
    """(success rate, income, verdict) of the report's "Level ended" line."""
    for line in report["log"]:
        m = re.match(r"Level ended: success rate ([\d.]+)%, tape accuracy [\d.]+%, income (\d+), (\w+)", line["text"])
        if m:
            return float(m.group(1)), int(m.group(2)), m.group(3)
    raise Failure("the report has no 'Level ended' line")


def same_prefs(web, desktop):
    """Stored keys equal; floats within what two
    compilers' maths may round apart."""
    if web.keys() != desktop.keys():
        return False
    for k, v in desktop.items():
        w = web[k]
        if isinstance(v, float) or isinstance(w, float):
            if abs(float(w) - float(v)) > 1e-3 * max(1.0, abs(float(v))):
                return False
        elif w != v:
            return False
    return True


def sizes(web):
    files = ["tapepaint.wasm", "tapepaint.js", "tapepaint.data", "index.html"]
    raw = sum(os.path.getsize(os.path.join(web, f)) for f in files)
    packed = 0
    for f in files:
        with open(os.path.join(web, f), "rb") as fh:
            packed += len(gzip.compress(fh.read(), 9))
    return raw, packed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--web", default="build-web")
    ap.add_argument("--desktop", default="build/tapepaint")
    ap.add_argument("--keep", help="keep the pictures and reports in this folder")
    args = ap.parse_args()
    web = os.path.abspath(args.web)
    started = time.time()
    work = args.keep or tempfile.mkdtemp(prefix="tapepaint-web-test-")
    os.makedirs(work, exist_ok=True)
    results = Results(os.path.join(work, "results"))
    os.makedirs(results.folder, exist_ok=True)
    scripts = os.path.join(work, "scripts")
    os.makedirs(scripts, exist_ok=True)
    test_scripts(scripts)
    # A page as a browser without storage shows it (private windows, blocked storage).
    pages = os.path.join(work, "pages")
    os.makedirs(pages, exist_ok=True)
    with open(os.path.join(web, "index.html")) as f:
        html = f.read()
    with open(os.path.join(pages, "nostorage.html"), "w") as f:
        f.write(html.replace("<head>", "<head>\n<base href=\"/\">\n<script>Object.defineProperty(window, "
                                       "'indexedDB', {value: undefined});</script>", 1))
    server = web_serve.start(web, 0, results.folder, {"/test-scripts/": scripts, "/test-pages/": pages},
                             results.arrived)
    port = server.server_address[1]
    failed = None
    browser = None
    try:
        print("test-web: the desktop build's reference run")
        desk_dir, desk = desktop_reference(os.path.abspath(args.desktop), work)
        reference = read_png(open(os.path.join(desk_dir, "finished_wall.png"), "rb").read())
        early = read_png(open(os.path.join(desk_dir, "level_start.png"), "rb").read())

        print("test-web: the page plays the careful script, then reloads")
        profile = os.path.join(work, "profile")
        browser = Browser(profile, (412, 915))
        look = "/test-scripts/look.script"
        then = page_url(port, look, "/results/reload").split(str(port), 1)[1]
        browser.open(page_url(port, "/test-scripts/level1.script", "/results/play", then, "1080x1920"))
        play = results.wait("play_report", 900, browser)
        shot = results.wait("play_shot_finished_wall", 5, browser)
        reload = results.wait("reload_report", 120, browser)
        browser.close()

        report, stats = play["report"], play["stats"]
        d = desk["level1"]
        check(report["scene"] == d["scene"] and report["frames"] == d["frames"],
              f"the page ends in scene '{report['scene']}' after {report['frames']} frames, as the desktop does")
        check(report["analytics"] == d["analytics"], "the page makes the desktop's analytics calls, in order")
        # A near-perfect wall scores a random 98 to 100 %. The seed is the same and
        # the game maps its draws itself, so the page scores and pays as the desktop.
        web_rate, web_income, web_verdict = level_end(report)
        desk_rate, desk_income, desk_verdict = level_end(d)
        check(web_verdict == desk_verdict == "Win" and web_rate == desk_rate >= 98.0,
              f"the level is won on both with the same score ({web_rate:.0f} % and {desk_rate:.0f} %)")
        check(same_prefs(report["prefs"], d["prefs"]), "the page stores the keys the desktop stores, with the desktop's values")
        check(web_income == desk_income and report["prefs"]["Coin-DF"] > 0,
              f"and pays the desktop's coins ({report['prefs']['Coin-DF']} for {web_income})")
        check(not [l for l in report["log"] if l["level"] == "error"], "the page logged no error")
        check(report["haptics"] == d["haptics"], "the page plays the desktop's haptics")
        check(stats["persistent"], "the page's saves are in the browser's storage")
        mean, far = compare(read_png(shot), reference)
        check(mean <= MEAN_TOLERANCE and far <= FAR_PIXELS_TOLERANCE,
              f"the finished wall matches the desktop's picture (mean difference {mean:.2f}, far pixels {far:.2%})")
        mean_e, far_e = compare(read_png(shot), early)
        check(mean_e > MEAN_TOLERANCE or far_e > FAR_PIXELS_TOLERANCE,
              f"and differs from the desktop's picture of the level's start (mean {mean_e:.2f}, far {far_e:.2%})")

        kept = reload["report"]["prefs"]
        check(all(k in kept for k in report["prefs"]) and kept.get("LevelNo-DF") == report["prefs"]["LevelNo-DF"]
              and kept.get("Coin-DF") == report["prefs"]["Coin-DF"],
              f"after a reload the saves are there (level {kept.get('LevelNo-DF')}, coins {kept.get('Coin-DF')})")
        check(reload["stats"]["analyticsLines"] > stats["analyticsLines"] >= len(d["analytics"]),
              f"the analytics file kept its {stats['analyticsLines']} lines and grew "
              f"({reload['stats']['analyticsLines']})")

        print("test-web: a new browser on the same profile")
        browser = Browser(profile, (412, 915))
        browser.open(page_url(port, look, "/results/reopen"))
        reopen = results.wait("reopen_report", 120, browser)
        browser.close()
        again = reopen["report"]["prefs"]
        check(again.get("LevelNo-DF") == report["prefs"]["LevelNo-DF"] and again.get("Coin-DF") ==
              report["prefs"]["Coin-DF"], "after the browser closed the saves are still there")

        print("test-web: a browser without storage")
        browser = Browser(os.path.join(work, "profile-nostorage"), (412, 915))
        browser.open(page_url(port, look, "/results/memory", page="test-pages/nostorage.html"))
        memory = results.wait("memory_report", 120, browser)
        browser.close()
        warned = [l for l in memory["report"]["log"] if "Saves are kept only while this page is open" in l["text"]]
        check(not memory["stats"]["persistent"] and warned and memory["report"]["scene"] == "Game"
              and memory["report"]["frames"] > 0, "without storage the page plays on in memory and says so")

        raw, packed = sizes(web)
        check(raw <= MAX_DOWNLOAD and packed <= MAX_COMPRESSED,
              f"the download is {raw / 1e6:.2f} MB, {packed / 1e6:.2f} MB compressed")
        speed = stats["gameFrames"] / 60.0 / stats["drawSeconds"] if stats["drawSeconds"] > 0 else 0
        print(f"test-web figures: first frame {reopen['stats']['firstFrameMs']:.0f} ms after the page began to load "
              f"(a new browser); the scripted level ran {stats['gameFrames']} game frames in "
              f"{stats['drawSeconds']:.1f} s ({speed:.0f}x real time); scripts/web_figures.py measures more")
    except Failure as e:
        failed = str(e)
    finally:
        if browser and browser.proc:
            browser.close()
        server.shutdown()
    if failed:
        print(f"test-web: FAILED: {failed}\n(pictures and reports in {work})")
        sys.exit(1)
    print(f"test-web: passed in {time.time() - started:.0f} s")
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
