// Plays the live page (no script: the real clock, the player's own saves) in
// Debian's Chromium headless with a human hand, through the DevTools protocol:
// touches on a phone's viewport or the mouse on a desktop window, with
// pictures of the whole page along the way. A look for a person, not a test.
//
//   node --experimental-websocket scripts/web_play.mjs URL OUT_FOLDER [phone|desktop] [DEVICE_PIXEL_RATIO]
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, out, kind = 'phone', ratio = '1'] = process.argv.slice(2);
const phone = kind === 'phone';
const view = phone ? { width: 412, height: 915 } : { width: 1280, height: 800 };
const profile = mkdtempSync(join(tmpdir(), 'tapepaint-play-'));
const browser = spawn('chromium', ['--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--window-size=1400,1100', 'about:blank'],
  { stdio: 'ignore', detached: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let port = 0;
for (let i = 0; i < 100 && !port; ++i) {
  await sleep(100);
  const file = join(profile, 'DevToolsActivePort');
  if (existsSync(file)) port = Number(readFileSync(file, 'utf8').split('\n')[0]);
}
const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
const ws = new WebSocket(targets.find((t) => t.type === 'page').webSocketDebuggerUrl);
await new Promise((r) => ws.addEventListener('open', r));
let nextId = 1;
const waiting = new Map();
ws.addEventListener('message', (m) => {
  const msg = JSON.parse(m.data);
  if (msg.id && waiting.has(msg.id)) { waiting.get(msg.id)(msg); waiting.delete(msg.id); }
});
const send = (method, params = {}) => new Promise((r) => { const id = nextId++; waiting.set(id, r); ws.send(JSON.stringify({ id, method, params })); });
const evaluate = async (expr) => (await send('Runtime.evaluate', { expression: expr, returnByValue: true })).result?.result?.value;

await send('Emulation.setDeviceMetricsOverride', { ...view, deviceScaleFactor: Number(ratio), mobile: phone });
if (phone) await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
await send('Page.navigate', { url });
for (let i = 0; i < 200 && !(await evaluate('!!(window.tapepaint && tapepaint.firstFrameMs > 0)')); ++i) await sleep(100);
const box = await evaluate('(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return {x: r.x, y: r.y, w: r.width, h: r.height}; })()');
// Canvas units of the 1080 x 1920 reference, as the screen shows them in this box.
const at = (cx, cy) => ({ x: box.x + cx / 1080 * box.w, y: box.y + cy / 1920 * box.h });

async function shot(name) {
  const r = await send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(out, `play_${kind}${ratio === '1' ? '' : '_x' + ratio}_${name}.png`), Buffer.from(r.result.data, 'base64'));
  console.log(`web-play: ${name}`);
}
async function press(p) {
  if (phone) await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [p] });
  else await send('Input.dispatchMouseEvent', { type: 'mousePressed', x: p.x, y: p.y, button: 'left', clickCount: 1 });
}
async function moveTo(p) {
  if (phone) await send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
  else await send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: p.x, y: p.y, button: 'left', buttons: 1 });
}
async function release(p) {
  if (phone) await send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  else await send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: p.x, y: p.y, button: 'left', clickCount: 1 });
}
async function tap(cx, cy) { const p = at(cx, cy); await press(p); await sleep(90); await release(p); }
// A finger's drag: a little wobble, uneven steps, a pause at the end.
async function drag(path, ms) {
  let p = at(...path[0]);
  await press(p);
  const steps = Math.max(8, Math.round(ms / 25));
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps * (path.length - 1), k = Math.min(Math.floor(t), path.length - 2), f = t - k;
    const cx = path[k][0] + (path[k + 1][0] - path[k][0]) * f + Math.sin(i * 1.7) * 6;
    const cy = path[k][1] + (path[k + 1][1] - path[k][1]) * f + Math.cos(i * 1.3) * 6;
    p = at(cx, cy);
    await moveTo(p);
    await sleep(15 + (i % 3) * 10);
  }
  await sleep(300);
  await release(p);
}

await sleep(1500);
await shot('start');
await tap(540, phone ? 1582 : 1498);  // the start button, where the screen shows it (the layout follows the shape)
await sleep(2500);
await shot('level');
await drag([[150, 860], [600, 850], [930, 870]], 1400);  // tape laid across the wall with the finger
await sleep(1200);
await shot('taped');
await drag([[540, 1100], [300, 1000], [800, 1150], [540, 1200]], 1800);
await sleep(800);
await shot('dragged');
console.log('web-play: canvas box', JSON.stringify(box), 'drawing', await evaluate('Module.canvas.width + "x" + Module.canvas.height'),
  'storage', await evaluate('tapepaint.persistent'));
ws.close();
process.kill(-browser.pid, 'SIGTERM');
