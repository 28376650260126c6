#!/usr/bin/env python3
"""Fails when a file includes across a layer upward.

The engine (src/platform) never includes the game, the backend, SDL or GL;
the game (src/game) never includes the backend, SDL or GL. Only src/backend
and app/ know the window system.

    scripts/check_layers.py      exit 1 and list each offending include
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
WINDOW_SYSTEM = re.compile(r'^(SDL2?/|SDL[_.]|GL/|GLES|epoxy/|EGL/|emscripten)')

FORBIDDEN = {
    'src/platform': lambda inc: inc.startswith(('game/', 'backend/')) or WINDOW_SYSTEM.match(inc),
    'src/game': lambda inc: inc.startswith('backend/') or WINDOW_SYSTEM.match(inc),
}


def main():
    broken = []
    for layer, forbidden in FORBIDDEN.items():
        for dirpath, _, files in os.walk(os.path.join(ROOT, layer)):
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding='utf-8') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and forbidden(m.group(1)):
                            broken.append(f'{os.path.relpath(path, ROOT)}:{number}: includes {m.group(1)}')
    for line in broken:
        print(line, file=sys.stderr)
    if broken:
        print(f'check_layers: {len(broken)} include(s) cross a layer upward', file=sys.stderr)
        return 1
    print('check_layers: no include crosses a layer upward')
    return 0


if __name__ == '__main__':
    sys.exit(main())
