#!/usr/bin/env python3
"""Writes the designs of the shipped levels 2 to 15 as content/levels/levelN.json.

Usage: level_designs.py [OUT_FOLDER]   (default: the repository's content/levels)

The level files are what the game reads and what a level maker edits; this
is how their moves were laid out (the rows of a coat, strips side by side,
slants clipped to the wall), kept to redo a design wholesale. After running
it, `tapepaint --bake all` writes the pictures and plays again, and
tests/game/level_builder/care_pays_test.cpp checks that each job still rewards care.
Standard library only.
"""
import json, math, sys, os

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content', 'levels')

X0, X1, Y0, Y1 = -2.5, 2.5, -3.1, 4.4
CAMZ, CAMY = -12.8, 0.1

PALETTE = {
    'Red': [0.9, 0.2, 0.2, 1.0], 'Yellow': [0.98, 0.8, 0.15, 1.0], 'Blue': [0.2, 0.45, 0.9, 1.0],
    'Green': [0.25, 0.75, 0.35, 1.0], 'Sky': [0.55, 0.75, 0.95, 1.0], 'Lemon': [1.0, 0.9, 0.5, 1.0],
    'Pink': [0.97, 0.62, 0.72, 1.0], 'Mint': [0.56, 0.85, 0.74, 1.0], 'Peach': [1.0, 0.76, 0.58, 1.0],
    'Lavender': [0.72, 0.64, 0.92, 1.0], 'Coral': [0.96, 0.5, 0.45, 1.0],
    'Teal': [0.2, 0.58, 0.62, 1.0], 'Plum': [0.58, 0.32, 0.58, 1.0], 'Navy': [0.18, 0.25, 0.5, 1.0],
}
STENCILS = {'Star': 'Star', 'Circle': 'Circle', 'Heart': 'Heart', 'Flower': 'Flower'}
FIRST_OWNED = ['Red', 'Yellow', 'Blue', 'Green', 'Star', 'Circle']

ROW = 0.25
ROWS_PER_STROKE = 24


def r(v):
    return round(v, 3)


def pt(x, y):
    return [r(x), r(y)]


class L:
    def __init__(self, n, title, earning, house, tape=0.2, stencil=1.0, base=(1.0, 1.0, 1.0, 1.0)):
        self.n, self.title, self.earning, self.house = n, title, earning, house
        self.tape, self.stencil, self.base = tape, stencil, list(base)
        self.lines, self.spots, self.probes, self.moves, self.required = [], [], [], [], []
        self.last_color = None
        self.bounds, self.camz, self.camy = (X0, X1, Y0, Y1), CAMZ, CAMY
        self.furniture = self.extra = None

    def need(self, *names):
        for n in names:
            if n not in self.required:
                self.required.append(n)

    def line(self, name, a, b):
        self.lines.append({'name': name, 'from': pt(*a), 'to': pt(*b)})
        return name

    def tape_(self, *names):
        for n in names:
            self.moves.append({'move': 'tape', 'line': n})

    def pick(self, color, size='L'):
        self.need(color)
        self.last_color = color
        self.moves.append({'move': 'pick', 'color': color, 'size': size})

    def stroke(self, path):
        self.moves.append({'move': 'stroke', 'path': [pt(x, y) for x, y in path]})

    def fill(self, at, hold):
        self.moves.append({'move': 'fill', 'at': pt(*at), 'hold': hold})

    def spot(self, name, stencil, at):
        self.need(stencil)
        self.spots.append({'name': name, 'stencil': stencil, 'at': pt(*at)})
        self.moves.append({'move': 'stencil', 'spot': name})

    def probe(self, name, at, color):
        self.probes.append({'name': name, 'at': pt(*at), 'color': color})

    def coat(self, color, y_top=4.32, y_bot=-2.98, x0=-2.5, x1=2.5, size='L'):
        """Horizontal rows from top to bottom, a few rows a stroke."""
        self.pick(color, size)
        n = max(1, int(math.ceil((y_top - y_bot) / ROW - 1e-6)))
        ys = [y_top - (y_top - y_bot) * i / n for i in range(n + 1)]
        for k in range(0, len(ys), ROWS_PER_STROKE):
            chunk = ys[k:k + ROWS_PER_STROKE]
            path = []
            for j, y in enumerate(chunk):
                row = [(x0, y), (x1, y)] if (j % 2 == 0) else [(x1, y), (x0, y)]
                path += row
            self.stroke(path)

    def band(self, color, a, b, width):
        """Strokes along a segment covering a band `width` across (for a coat under tape)."""
        if not self.moves or self.moves[-1]['move'] != 'stroke' or self.last_color != color:
            self.pick(color, 'L')
        self.last_color = color
        ax, ay = a
        bx, by = b
        if abs(by - ay) > 6.0:  # longer than a finger can drag: two strokes
            m = ((ax + bx) / 2, (ay + by) / 2)
            self.band(color, a, m, width)
            self.band(color, m, b, width)
            return
        bx, by = b
        dx, dy = bx - ax, by - ay
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln, dx / ln
        k = max(1, int(math.ceil((width - 0.3) / 0.2)) + 1) if width > 0.3 else 1
        offs = [0.0] if k == 1 else [-(width - 0.3) / 2 + (width - 0.3) * i / (k - 1) for i in range(k)]
        path = []
        for i, o in enumerate(offs):
            p = (ax + nx * o, ay + ny * o)
            q = (bx + nx * o, by + ny * o)
            path += [p, q] if i % 2 == 0 else [q, p]
        self.stroke(path)

    def to_json(self):
        items = []
        for n in self.defaults() + self.required:
            if any(i['name'] == n for i in items):
                continue
            if n in STENCILS:
                items.append({'kind': 'stencil', 'name': n, 'shape': STENCILS[n]})
            else:
                items.append({'kind': 'color', 'name': n, 'color': PALETTE[n]})
        return {
            'name': f'Level{self.n}', 'title': self.title, 'earning': self.earning,
            'reference': f'levels/level{self.n}_reference.png',
            'wall': {'center': [r((self.bounds[0] + self.bounds[1]) / 2), r((self.bounds[2] + self.bounds[3]) / 2)],
                     'size': [r(self.bounds[1] - self.bounds[0]), r(self.bounds[3] - self.bounds[2])],
                     'texels': 512, 'baseColor': self.base,
                     'uv': [0.0, 0.66796875, 0.33203125, 1.0],
                     'furniture': self.furniture or FURNITURE[self.house](self),
                     'extraWall': self.extra or {'name': 'Extra Wall', 'shape': 'cube', 'position': [2.7, 0.65, -1.0],
                                   'scale': [0.1, 7.5, 2.0], 'color': EXTRA[self.house]}},
            'lines': self.lines, 'probes': self.probes, 'stencilSpots': self.spots, 'items': items,
            'requiredItems': self.required, 'defaultItems': self.defaults(),
            'camera': {'position': [0.0, self.camy, self.camz], 'fieldOfView': 50.0},
            'toolMin': [self.bounds[0], self.bounds[2]], 'toolMax': [self.bounds[1], self.bounds[3]],
            'tapeWidth': self.tape, 'stencilScale': self.stencil, 'solution': self.moves}

    def defaults(self):
        # What a player owns on arriving: the first start's items and every
        # earlier level's.
        owned = list(FIRST_OWNED)
        for other in LEVELS:
            if other is self:
                break
            owned += [n for n in other.required if n not in owned]
        return owned


def furn1(l):
    a = PALETTE[l.required[0]] if l.required else [0.98, 0.8, 0.72, 1.0]
    # Out in the room's corners, so the start screen's button and caption
    # stand between them rather than over them.
    return [{'name': 'Lamp', 'shape': 'floorLamp', 'position': [-2.3, -3.32, -0.6], 'scale': [1.0, 1.0, 1.0], 'color': a},
            {'name': 'Plant', 'shape': 'plant', 'position': [2.2, -3.32, -0.6], 'scale': [0.9, 0.9, 0.9], 'color': [0.96, 0.72, 0.66, 1.0]}]


def furn2(l):
    a = PALETTE[l.required[-1]] if l.required and l.required[-1] in PALETTE else [0.86, 0.8, 0.94, 1.0]
    return [{'name': 'Side Table', 'shape': 'cylinder', 'position': [-1.9, -2.97, -0.6], 'scale': [0.8, 0.35, 0.8], 'color': a},
            {'name': 'Lamp', 'shape': 'floorLamp', 'position': [-1.9, -2.62, -0.6], 'scale': [0.45, 0.45, 0.45], 'color': [0.98, 0.88, 0.6, 1.0]},
            {'name': 'Plant', 'shape': 'plant', 'position': [1.9, -3.32, -0.6], 'scale': [0.8, 0.8, 0.8], 'color': [0.97, 0.66, 0.74, 1.0]}]


def furn3(l):
    a = PALETTE[l.required[0]] if l.required and l.required[0] in PALETTE else [0.62, 0.8, 0.94, 1.0]
    return [{'name': 'Bench', 'shape': 'cube', 'position': [0.0, -2.95, -0.7], 'scale': [3.2, 0.35, 0.8], 'color': [0.86, 0.74, 0.6, 1.0]},
            {'name': 'Cushion', 'shape': 'cube', 'position': [-0.8, -2.7, -0.7], 'scale': [0.9, 0.2, 0.6], 'color': a},
            {'name': 'Vase', 'shape': 'cylinder', 'position': [1.9, -3.0, -0.6], 'scale': [0.45, 0.35, 0.45], 'color': [0.35, 0.62, 0.64, 1.0]},
            {'name': 'Plant', 'shape': 'plant', 'position': [1.9, -2.65, -0.6], 'scale': [0.6, 0.6, 0.6], 'color': [0.35, 0.62, 0.64, 1.0]}]


FURNITURE = {1: furn1, 2: furn2, 3: furn3}
EXTRA = {1: [0.9, 0.88, 0.84, 1.0], 2: [0.9, 0.9, 0.86, 1.0], 3: [0.84, 0.88, 0.9, 1.0]}

LEVELS = []


def level(*a, **k):
    l = L(*a, **k)
    LEVELS.append(l)
    return l


def hline(l, name, y):
    return l.line(name, (X0, y), (X1, y))


def vline(l, name, x):
    return l.line(name, (x, Y1), (x, Y0))


# ---- house 1 -------------------------------------------------------------
# 2 Pinstripes: a sky coat, five upright strips, a blue coat.
l = level(2, 'Pinstripes', 260, 1, tape=0.34)
l.coat('Sky')
names = [vline(l, f'Stripe {i + 1}', x) for i, x in enumerate([-2.0, -1.0, 0.0, 1.0, 2.0])]
l.tape_(*names)
l.coat('Blue')
l.probe('On A Stripe', (0.0, 0.65), 'Sky')
l.probe('Between', (0.5, 0.65), 'Blue')

# 3 Wide and Narrow: a yellow coat, bands of one, two and three strips, a coral coat.
l = level(3, 'Wide and Narrow', 280, 1, tape=0.44)
ys = [('Wide', [3.55, 3.13, 2.71]), ('Pair', [1.0, 0.58]), ('Thin', [-1.4])]
names = []
for label, rows in ys:
    for i, y in enumerate(rows):
        names.append(hline(l, f'{label} {i + 1}' if len(rows) > 1 else label, y))
l.coat('Yellow')
l.tape_(*names)
l.coat('Coral')
l.probe('In The Wide Band', (0.0, 3.12), 'Yellow')
l.probe('Between Bands', (0.0, 1.9), 'Coral')

# 4 Diagonals: a pink coat, five slanting strips, a sky coat.
l = level(4, 'Diagonals', 300, 1, tape=0.45)


def diag(l, name, c, slope=1.0):
    # y = slope * x + c, clipped to the wall (tool bounds).
    pts = []
    for x in (X0, X1):
        y = slope * x + c
        if Y0 <= y <= Y1:
            pts.append((x, y))
    for y in (Y0, Y1):
        x = (y - c) / slope
        if X0 < x < X1:
            pts.append((x, y))
    pts = sorted(set((round(a, 3), round(b, 3)) for a, b in pts), key=lambda p: -p[1])
    return l.line(name, pts[0], pts[-1])


names = [diag(l, f'Slant {i + 1}', c) for i, c in enumerate([3.4, 1.8, 0.2, -1.4, -3.0])]
l.coat('Pink')
l.tape_(*names)
l.coat('Sky')
l.probe('On A Slant', (0.0, 0.2), 'Pink')

# 5 Window Frame: a lemon coat, a frame with a cross, a sky coat.
l = level(5, 'Window Frame', 330, 1, tape=0.45)
names = [hline(l, 'Top', 4.17), hline(l, 'Bottom', -2.87), vline(l, 'Left', -2.27), vline(l, 'Right', 2.27),
         vline(l, 'Mullion', 0.0), hline(l, 'Transom', 0.65)]
l.coat('Lemon')
l.tape_(*names)
l.coat('Sky')
l.probe('A Pane', (-1.1, 2.4), 'Sky')
l.probe('The Cross', (0.0, 2.4), 'Lemon')


def rows_in(l, color, y_top, y_bot, xrange_of, size='L'):
    """Zigzag rows from y_top to y_bot, each row over the x range xrange_of(y) gives (or None)."""
    if l.last_color != color:
        l.pick(color, size)
    n = max(1, int(math.ceil((y_top - y_bot) / ROW - 1e-6)))
    ys = [y_top - (y_top - y_bot) * i / n for i in range(n + 1)]
    path = []
    span_top = None
    for y in ys:
        xr = xrange_of(y)
        if xr is None:
            continue
        if path and (span_top - y > 6.0):
            l.stroke(path)
            path = []
        if not path:
            span_top = y
        a, b = xr
        row = [(a, y), (b, y)] if (len(path) // 2) % 2 == 0 else [(b, y), (a, y)]
        path += row
    if len(path) >= 2:
        l.stroke(path)


# ---- house 2 -------------------------------------------------------------
# 6 Lattice: a mint coat, a grid of tape, a coral coat.
l = level(6, 'Lattice', 380, 2, tape=0.38)
names = [vline(l, 'Left', -1.25), vline(l, 'Middle', 0.0), vline(l, 'Right', 1.25),
         hline(l, 'High', 2.55), hline(l, 'Centre', 0.65), hline(l, 'Low', -1.25)]
l.coat('Mint')
l.tape_(*names)
l.coat('Coral')
l.probe('A Crossing', (0.0, 0.65), 'Mint')
l.probe('A Square', (0.62, 1.6), 'Coral')

# 7 Star and Bands: a lemon coat, a big star, wide bands top and bottom, a lavender coat.
l = level(7, 'Star and Bands', 420, 2, tape=0.5, stencil=3.2)
names = [hline(l, 'Top 1', 4.1), hline(l, 'Top 2', 3.62), hline(l, 'Top 3', 3.14),
         hline(l, 'Bottom 1', -2.85), hline(l, 'Bottom 2', -2.37), hline(l, 'Bottom 3', -1.89)]
l.coat('Lemon')
l.spot('Big Star', 'Star', (0.0, 0.65))
l.tape_(*names)
l.coat('Lavender')
l.probe('The Star', (0.0, 0.65), 'Lemon')
l.probe('Beside It', (2.0, 0.65), 'Lavender')

# 8 Chevrons: a peach coat, three wide Vs, a teal coat.
l = level(8, 'Chevrons', 460, 2, tape=0.62)
names = []
for i, v in enumerate([1.9, -0.1, -2.1]):
    names.append(l.line(f'V{i + 1} Left', (-2.5, v + 2.5), (0.0, v)))
    names.append(l.line(f'V{i + 1} Right', (0.0, v), (2.5, v + 2.5)))
l.coat('Peach')
l.tape_(*names)
l.coat('Teal')
l.probe('A Point', (0.0, -0.05), 'Peach')

# 9 Three Bands: a lemon coat, two bands of tape, coral above and below, teal between.
l = level(9, 'Three Bands', 500, 2, tape=0.5)
band1 = [2.62, 2.14, 1.66]
band2 = [-0.9, -1.38]
names = [hline(l, f'Upper {i + 1}', y) for i, y in enumerate(band1)] + [hline(l, f'Lower {i + 1}', y) for i, y in enumerate(band2)]
l.coat('Lemon')
l.tape_(*names)
rows_in(l, 'Coral', 4.3, 2.14, lambda y: (-2.4, 2.4))
rows_in(l, 'Coral', -1.38, -2.95, lambda y: (-2.4, 2.4))
rows_in(l, 'Teal', 2.14, -1.38, lambda y: (-2.4, 2.4))
l.probe('Upper Band', (0.0, 2.14), 'Lemon')
l.probe('Between', (0.0, 0.4), 'Teal')
l.probe('Top', (0.0, 3.6), 'Coral')

# 10 Framed Heart: a pink coat, a big heart, a frame of tape, a teal coat.
l = level(10, 'Framed Heart', 540, 2, tape=0.56, stencil=3.0)
names = [hline(l, 'Top', 4.12), hline(l, 'Bottom', -2.82), vline(l, 'Left', -2.22), vline(l, 'Right', 2.22)]
l.coat('Pink')
l.spot('Big Heart', 'Heart', (0.0, 0.65))
l.tape_(*names)
l.coat('Teal')
l.probe('The Heart', (0.0, 0.65), 'Pink')
l.probe('Inside The Frame', (-1.6, 3.2), 'Teal')

# ---- house 3 -------------------------------------------------------------
# 11 Tartan: lemon, upright strips, coral, strips across, navy.
# The wall is lemon already: its own colour is the first coat.
l = level(11, 'Tartan', 620, 3, tape=0.45, base=PALETTE['Lemon'])
ups = [vline(l, 'Up Left', -1.2), vline(l, 'Up Right', 1.2)]
acr = [hline(l, 'Across High', 2.9), hline(l, 'Across Middle', 0.65), hline(l, 'Across Low', -1.6)]
l.tape_(*ups)
l.coat('Coral')
l.tape_(*acr)
l.coat('Navy')
l.probe('Crossing', (1.2, 0.65), 'Lemon')
l.probe('Across Only', (0.0, 0.65), 'Coral')
l.probe('Check', (0.0, 1.8), 'Navy')

# 12 Sunrise: a lemon coat, a big round sun, rays of tape, a sky coat.
l = level(12, 'Sunrise', 660, 3, tape=0.66, stencil=2.2)
sun = (0.0, -1.6)
names = []


def ray_end(angle):
    dx, dy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    ts = []
    if dx > 1e-6: ts.append((X1 - sun[0]) / dx)
    if dx < -1e-6: ts.append((X0 - sun[0]) / dx)
    if dy > 1e-6: ts.append((Y1 - sun[1]) / dy)
    t = min(ts)
    return (sun[0] + dx * t, sun[1] + dy * t), (sun[0] + dx * 1.35, sun[1] + dy * 1.35)


for i, a in enumerate([45.0, 67.5, 90.0, 112.5, 135.0]):
    end, start = ray_end(a)
    names.append(l.line(f'Ray {i + 1}', start, end))
l.coat('Lemon')
l.spot('Sun', 'Circle', sun)
l.tape_(*names)
l.coat('Sky')
l.probe('The Sun', sun, 'Lemon')
l.probe('The Sky', (1.2, 3.6), 'Sky')

# 13 Cabinet Door: the job is a cabinet's door, not the wall: a lavender
# coat, slants both ways, a plum coat; the door is 3.2 by 4.8, the camera
# closer.
X0, X1, Y0, Y1 = -1.6, 1.6, -1.75, 3.05
CAMZ, CAMY = -8.2, 0.3
l = level(13, 'Cabinet Door', 700, 3, tape=0.3, base=[0.98, 0.95, 0.9, 1.0])
wood, knob = [0.78, 0.62, 0.48, 1.0], [0.98, 0.84, 0.5, 1.0]
carcass = {'name': 'Cabinet', 'shape': 'cube', 'position': [0.0, 0.65, 0.5], 'scale': [3.6, 5.2, 0.9], 'color': wood}
l.extra = dict(carcass)
l.furniture = [dict(carcass, name='Cabinet Body'),
               {'name': 'Cabinet Top', 'shape': 'cube', 'position': [0.0, 3.32, 0.45], 'scale': [3.9, 0.14, 1.1], 'color': wood},
               {'name': 'Knob', 'shape': 'sphere', 'position': [1.25, 0.65, -0.1], 'scale': [0.22, 0.22, 0.22], 'color': knob},
               {'name': 'Leg Left', 'shape': 'cylinder', 'position': [-1.5, -2.35, 0.5], 'scale': [0.18, 0.45, 0.18], 'color': wood},
               {'name': 'Leg Right', 'shape': 'cylinder', 'position': [1.5, -2.35, 0.5], 'scale': [0.18, 0.45, 0.18], 'color': wood}]
names = [diag(l, f'Rising {i + 1}', c, 1.5) for i, c in enumerate([2.41, 0.65, -1.11])]
names += [diag(l, f'Falling {i + 1}', c, -1.5) for i, c in enumerate([2.41, 0.65, -1.11])]
# A frame round the door's edge, as a cabinet maker leaves one.
names += [hline(l, 'Frame Top', 2.88), hline(l, 'Frame Bottom', -1.58), vline(l, 'Frame Left', -1.43),
          vline(l, 'Frame Right', 1.43)]
l.coat('Lavender', y_top=Y1 - 0.08, y_bot=Y0 + 0.12, x0=X0, x1=X1)
l.tape_(*names)
l.coat('Plum', y_top=Y1 - 0.08, y_bot=Y0 + 0.12, x0=X0, x1=X1)
l.probe('A Crossing', (0.0, 0.65), 'Lavender')
X0, X1, Y0, Y1 = -2.5, 2.5, -3.1, 4.4
CAMZ, CAMY = -12.8, 0.1

# 14 Flower Zigzag: a mint coat, a big flower low, a wide zigzag high, a navy coat.
l = level(14, 'Flower Zigzag', 740, 3, tape=0.9, stencil=2.5)
zig = [(-2.5, 4.2), (-1.25, 0.4), (0.0, 4.2), (1.25, 0.4), (2.5, 4.2)]
names = [l.line(f'Zig {i + 1}', zig[i], zig[i + 1]) for i in range(4)]
l.coat('Mint')
l.spot('Flower', 'Flower', (0.0, -1.6))
l.tape_(*names)
l.coat('Navy')
l.probe('The Flower', (0.0, -1.6), 'Mint')
l.probe('Under A Peak', (0.0, 1.2), 'Navy')

# 15 Diamond: a lemon coat, a flower in the middle, a diamond of tape, plum inside, coral outside.
l = level(15, 'Diamond', 800, 3, tape=0.72, stencil=2.4)
top, right, bottom, left = (0.0, 4.4), (2.5, 0.65), (0.0, -3.1), (-2.5, 0.65)
names = [l.line('Upper Right', top, right), l.line('Lower Right', right, bottom),
         l.line('Lower Left', bottom, left), l.line('Upper Left', left, top)]
l.coat('Lemon')
l.spot('Flower', 'Flower', (0.0, 0.65))
l.tape_(*names)


def half_width(y):
    return 2.5 * (1.0 - abs(y - 0.65) / 3.75)


rows_in(l, 'Plum', 4.25, -2.95, lambda y: (-half_width(y), half_width(y)) if half_width(y) > 0.2 else None)
for side in (-1, 1):
    def outer(y, side=side):
        w = half_width(y)
        if w > 2.35:
            return None
        a, b = side * max(w, 0.0), side * 2.4
        return (min(a, b), max(a, b))
    rows_in(l, 'Coral', 4.3, -2.95, outer)
l.probe('Inside', (0.0, 2.9), 'Plum')
l.probe('Outside', (2.1, 3.8), 'Coral')
l.probe('The Flower', (0.0, 0.65), 'Lemon')

import re


def dumps(doc):
    # Two-space JSON; number lists, lines, probes, spots, items and moves on one line each.
    one_line = {'lines', 'probes', 'stencilSpots', 'items', 'solution'}
    out = ['{']
    keys = list(doc)
    for k, key in enumerate(keys):
        v = doc[key]
        comma = ',' if k < len(keys) - 1 else ''
        if key in one_line:
            out.append(f'  "{key}": [')
            for j, e in enumerate(v):
                out.append('    ' + json.dumps(e) + (',' if j < len(v) - 1 else ''))
            out.append('  ]' + comma)
        else:
            text = json.dumps(v, indent=2)
            text = re.sub(r'\[\s*(-?[0-9.e-]+(?:,\s*-?[0-9.e-]+)*)\s*\]', lambda m: '[' + re.sub(r',\s*', ', ', m.group(1)) + ']', text)
            text = text.replace('\n', '\n  ')
            out.append(f'  "{key}": {text}{comma}')
    out.append('}')
    return '\n'.join(out) + '\n'


for l in LEVELS:
    open(os.path.join(OUT, f'level{l.n}.json'), 'w').write(dumps(l.to_json()))
    print('wrote', l.n, l.title, len(l.moves), 'moves')
