#!/usr/bin/env python3
"""Prints the include cycles between the game's folders.

A folder includes another when any of its files (headers only with
--headers) includes a file of the other. Folders that reach each other
form one cycle (a strongly connected component of that graph); the game's
folders are meant to stack with none.

    scripts/include_cycles.py [--headers] [SRC_GAME_DIR]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^/"]+)/')


def folder_graph(root, headers_only):
    graph = {}
    for folder in sorted(os.listdir(root)):
        path = os.path.join(root, folder)
        if not os.path.isdir(path):
            continue
        edges = graph.setdefault(folder, set())
        for dirpath, _, files in os.walk(path):
            for name in files:
                if not name.endswith(('.h', '.cpp')) or (headers_only and not name.endswith('.h')):
                    continue
                with open(os.path.join(dirpath, name), encoding='utf-8') as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if m and m.group(1) != folder:
                            edges.add(m.group(1))
    return graph


def cycles(graph):
    """Tarjan's strongly connected components with more than one folder."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in graph:
                continue
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main(argv):
    headers_only = '--headers' in argv
    args = [a for a in argv if not a.startswith('--')]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), '..', 'src', 'game')
    graph = folder_graph(root, headers_only)
    found = cycles(graph)
    folders = sum(len(c) for c in found)
    kind = 'headers' if headers_only else 'all files'
    print(f'include cycles between game folders ({kind}): {len(found)} cycle(s), '
          f'{folders} of {len(graph)} folders in them')
    for c in found:
        print('  {' + ', '.join(c) + '}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
