#!/usr/bin/env python3
"""The web page's figures, measured in Debian's Chromium headless with its
software WebGL (SwiftShader): the download's size, the first frame after
the page begins to load, and the frames drawn per second while a level is
played one game frame per display frame. Measurements, not tests.

    python3 scripts/web_figures.py [build-web]
"""
import os
import statistics
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_serve  # noqa: E402
import web_test  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    work = tempfile.mkdtemp(prefix="tapepaint-web-figures-")
    with open(os.path.join(ROOT, "content", "levels", "level1.careful.script")) as f:
        careful = f.read().splitlines()
    with open(os.path.join(work, "level.script"), "w") as f:
        # The level from its start through taping and painting.
        f.write("\n".join(careful[:len(careful) * 62 // 100]) + "\n")
    with open(os.path.join(work, "start.script"), "w") as f:
        f.write("frames 1\n")
    results = web_test.Results(os.path.join(work, "results"))
    os.makedirs(results.folder)
    server = web_serve.start(web, 0, results.folder, {"/figure-files/": work}, results.arrived)
    port = server.server_address[1]

    def run(tag, script, size=None, steps=None, window=(412, 915)):
        q = {"script": f"/figure-files/{script}.script", "post": f"/results/{tag}"}
        if size:
            q["size"] = size
        if steps:
            q["steps"] = steps
        browser = web_test.Browser(os.path.join(work, "profile-" + tag), window)
        browser.open(f"http://127.0.0.1:{port}/index.html?" + urllib.parse.urlencode(q))
        try:
            return results.wait(tag + "_report", 600, browser)["stats"]
        finally:
            browser.close()

    try:
        raw, packed = web_test.sizes(web)
        print(f"download: {raw / 1e6:.2f} MB, {packed / 1e6:.2f} MB gzip-compressed "
              f"(wasm {os.path.getsize(os.path.join(web, 'tapepaint.wasm')) / 1e6:.2f} MB, "
              f"content {os.path.getsize(os.path.join(web, 'tapepaint.data')) / 1e6:.2f} MB)")
        firsts = [run(f"first{i}", "start")["firstFrameMs"] for i in range(3)]
        print(f"first frame: {statistics.median(firsts):.0f} ms after the page began to load "
              f"(median of 3 fresh browsers: {', '.join(f'{m:.0f}' for m in firsts)})")
        for size in ("412x732", "1080x1920"):
            s = run("fps" + size, "level", size=size, steps=1)
            fps = s["framesDrawn"] / s["drawSeconds"] if s["drawSeconds"] else 0
            print(f"level 1 at {size}, one game frame per display frame: {fps:.1f} frames per second "
                  f"({s['framesDrawn']} frames in {s['drawSeconds']:.1f} s)")
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
