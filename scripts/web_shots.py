#!/usr/bin/env python3
"""Pictures of the web page as Chromium shows it: the loading screen, a level
being painted and the map, at a phone's portrait viewport (412 x 915) and a
desktop window's (1280 x 800). The page sits in a frame of exactly that size
(a headless window has a minimum width and a toolbar's height of its own).

    python3 scripts/web_shots.py [build-web] [OUT_FOLDER]
"""
import os
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shrink_png  # noqa: E402
import web_serve  # noqa: E402
import web_test  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZES = {"phone": (412, 915), "desktop": (1280, 800)}
TOOLBAR = 143  # what a headless window keeps above its viewport


def crop(png, width, height):
    """The top-left width x height of a picture, as rows of RGB bytes."""
    w, h, rgb = web_test.read_png(png)
    cw, ch = min(width, w), min(height, h)
    return cw, ch, [rgb[y * w * 3:(y * w + cw) * 3] for y in range(ch)]


def frame_page(folder, name, address, w, h):
    path = os.path.join(folder, f"frame-{name}.html")
    with open(path, "w") as f:
        f.write(f'<!doctype html><html><body style="margin:0;overflow:hidden">'
                f'<iframe src="{address}" width="{w}" height="{h}" style="border:0;display:block"></iframe>'
                f'</body></html>')
    return "/shot-files/" + os.path.basename(path)


def chromium(profile, w, h, extra, url):
    return ["chromium", "--headless", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            f"--user-data-dir={profile}", f"--screen-info={{{max(w, 500)}x{h + TOOLBAR}}}",
            f"--window-size={max(w, 500)},{h + TOOLBAR}"] + extra + [url]


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "gallery", "web"))
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tapepaint-web-shots-")
    with open(os.path.join(ROOT, "content", "levels", "level1.careful.script")) as f:
        careful = f.read().splitlines()
    scripts = {
        # Part way through the painting: the brush on the wall, tape on it.
        "painting": careful[:len(careful) * 62 // 100] + ["shot painting"],
        "played": careful,
        # The map as a player finds it after the first level, on a page reloaded since.
        "map": ["wait 2", "shot map"],
        # What a player sees first, the whole viewport filled.
        "start": ["wait 3", "shot start"],
    }
    for name, lines in scripts.items():
        with open(os.path.join(work, name + ".script"), "w") as f:
            f.write("\n".join(lines) + "\n")
    results = web_test.Results(os.path.join(work, "results"))
    os.makedirs(results.folder)
    server = web_serve.start(web, 0, results.folder, {"/shot-files/": work}, results.arrived)
    port = server.server_address[1]

    def page(script, post, then=None, size=None):
        q = {"script": "/shot-files/" + script + ".script", "post": post}
        if size:
            q["size"] = size
        if then:
            q["then"] = then
        return "/index.html?" + urllib.parse.urlencode(q)

    try:
        for size_name, (w, h) in SIZES.items():
            # The page's own loading screen, before the game has drawn: a picture
            # of the whole page, taken by Chromium a moment after it began to load.
            shot = os.path.join(work, f"{size_name}-loading.png")
            url = f"http://127.0.0.1:{port}" + frame_page(work, size_name + "-loading", "/index.html", w, h)
            subprocess.run(chromium(os.path.join(work, "p-load-" + size_name), w, h,
                                    ["--virtual-time-budget=150", f"--screenshot={shot}"], url),
                           capture_output=True, timeout=120)
            pictures = {"loading": open(shot, "rb").read() if os.path.exists(shot) else None}
            # The game's own frames, drawn by Chromium's WebGL at this viewport and handed out by the page.
            # A script's points are on the 1080 x 1920 reference, so a scripted
            # play draws at that shape: the largest 9:16 box in the viewport.
            box = f"{min(w, h * 9 // 16)}x{min(h, w * 16 // 9)}"
            for state, address, result in (
                    ("start", page("start", f"/results/{size_name}-start"), "start_shot_start"),
                    ("painting", page("painting", f"/results/{size_name}-painting", size=box), "painting_shot_painting"),
                    ("map", page("played", f"/results/{size_name}-played",
                                 page("map", f"/results/{size_name}-map", size=box), box), "map_shot_map")):
                browser = web_test.Browser(os.path.join(work, f"p-{size_name}-{state}"), (max(w, 500), h + TOOLBAR))
                browser.open(f"http://127.0.0.1:{port}" + frame_page(work, f"{size_name}-{state}", address, w, h))
                try:
                    pictures[state] = results.wait(f"{size_name}-{result}", 300, browser)
                except web_test.Failure as e:
                    print(f"web-shots: no picture of {state} at {size_name} size: {e}")
                browser.close()
            for state, png in pictures.items():
                if not png:
                    continue
                cw, ch, rows = crop(png, w, h)
                path = os.path.join(out, f"web_{size_name}_{state}.png")
                shrink_png.write_png(path, cw, ch, rows)
                print(f"web-shots: {path} ({cw} x {ch})")
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
