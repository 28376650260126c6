#!/usr/bin/env python3
"""Serves the web build on localhost (`make web-run`), and is the server the
browser test starts: it also takes the results a scripted page sends to
/results/... and keeps them in a folder."""
import http.server
import os
import socketserver
import sys
import threading
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".data": "application/octet-stream",
                             ".js": "text/javascript", ".script": "text/plain"})
    results = None       # folder for posted results; None: posting is refused
    extra_roots = {}     # URL prefix -> folder, served beside the build (test scripts)
    on_result = None     # called with the file name once a result is stored

    def translate_path(self, path):
        clean = urllib.parse.urlsplit(path).path
        for prefix, folder in self.extra_roots.items():
            if clean.startswith(prefix):
                rest = urllib.parse.unquote(clean[len(prefix):])
                if ".." in rest.split("/"):
                    return os.path.join(self.directory, "missing")
                return os.path.join(folder, rest)
        return super().translate_path(path)

    def end_headers(self):
        # A test reloads the page many times: never a stale wasm from the cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_POST(self):
        path = urllib.parse.urlsplit(self.path).path
        if self.results is None or not path.startswith("/results/"):
            self.send_error(404)
            return
        name = urllib.parse.unquote(path[len("/results/"):]).replace("/", "_")
        if not name or name.startswith("."):
            self.send_error(400)
            return
        length = int(self.headers.get("Content-Length", "0"))
        if length > 64 * 1024 * 1024:
            self.send_error(413)
            return
        body = self.rfile.read(length)
        with open(os.path.join(self.results, name), "wb") as f:
            f.write(body)
        self.send_response(204)
        self.end_headers()
        if self.on_result:
            self.on_result(name)

    def log_message(self, fmt, *args):
        if self.results is None:
            super().log_message(fmt, *args)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def start(folder, port=0, results=None, extra_roots=None, on_result=None):
    """A server on 127.0.0.1 in a thread of its own; port 0 picks a free one."""
    handler = type("BoundHandler", (Handler,), {"results": results, "extra_roots": extra_roots or {},
                                                "on_result": staticmethod(on_result) if on_result else None})

    def make(*args, **kwargs):
        return handler(*args, directory=folder, **kwargs)

    server = Server(("127.0.0.1", port), make)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build-web"
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8029
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"web-run: no {folder}/index.html; run make web first")
    server = start(os.path.abspath(folder), port)
    print(f"TapePaint is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()
