// The web page against the native program, side by side in one run (figures for
// docs/BENCHMARKS.md; nothing here passes or fails):
//
// - time per frame of the reference flights (bench/flights/): the page's test mode (its
//   virtual clock, as headless) and the native bench/frame_time both note the time they
//   were busy at the end of every paced frame (the page's turns of the browser taken out);
//   the measured stretch starts where the flight's "# bench: start" (else its first
//   `frames`) is, found by flying the script cut there;
// - processor use of the page as a player has it (real time): left in the menu, and flying
//   a flight in real time; the browser's processes' CPU time from /proc and the page's main
//   thread's busy time (Chrome's TaskDuration), over 10 s each.
//
//   tools/web-build.sh && node bench/web_bench.mjs [FRAME_TIME]
//                                       (default build/bench/frame_time, the native side)
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {findChromium, launchBrowser, serveSite} from '../tests/web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const frameTime = process.argv[2] || path.join(root, 'build/bench/frame_time');
const site = process.env.VEX_SITE || path.join(root, 'build-web/site');
const flights = ['hover_1920', 'mountain', 'tanks', 'fighters', 'gun'];
const RUNS_NATIVE = Number(process.env.RUNS_NATIVE || 21);
const RUNS_WEB = Number(process.env.RUNS_WEB || 3);

// The script up to its measured stretch (from "# bench: start", else from its first frame),
// then the end.
function cutAtStart(text) {
  const lines = text.split('\n');
  let at = lines.findIndex((l) => l.trim() === '# bench: start');
  if (at < 0) at = lines.findIndex((l) => l.startsWith('frames'));
  return lines.slice(0, at).join('\n') + '\nquit\n';
}

// The native frame times (bench/frame_time, measured as the page measures its own), the
// run with the least time of RUNS_NATIVE.
function nativeRun(text) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vex-bench-'));
  fs.writeFileSync(path.join(dir, 's.txt'), text);
  let best = null;
  for (let i = 0; i < RUNS_NATIVE; ++i) {
    const r = spawnSync(frameTime, ['s.txt'], {cwd: dir, encoding: 'utf8'});
    if (r.status !== 0) throw new Error(`native run failed: ${r.stderr}`);
    const ms = r.stdout.trim().split('\n').map(Number);
    if (!best || ms[ms.length - 1] < best[best.length - 1]) best = ms;
  }
  return best;
}

// Time per frame over frames first+1 .. the last of `ms` (busy time at each frame's end).
function perFrame(ms, first) {
  const at = (n) => (n === 0 ? 0 : ms[n - 1]);
  return (at(ms.length) - at(first)) / (ms.length - first);
}

async function pageRun(browser, url, config) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument((c) => {
    window.vexTestConfig = c;
  }, config);
  await page.exposeFunction('vexTestExpect', async (code, down) => {
    if (down) await page.keyboard.down(code);
    else await page.keyboard.up(code);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.vexTestDone, {timeout: 600000, polling: 50});
  const result = await page.evaluate(() => window.vexTestResult);
  await context.close();
  return result;
}

async function webRun(browser, url, text) {
  let best = null;
  for (let i = 0; i < RUNS_WEB; ++i) {
    const r = await pageRun(browser, url, {
      args: ['--headless', '--script', '/in/s.txt'],
      files: {'/in/s.txt': text},
    });
    if (!best || r.busyMs < best.busyMs) best = r;
  }
  return best;
}

// CPU seconds (user + system) of a process and all its descendants.
function treeCpuSeconds(pid) {
  const tick = 100;  // USER_HZ
  let total = 0;
  const children = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue;
    }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const ppid = Number(f[1]);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push({pid: Number(name), cpu: (Number(f[11]) + Number(f[12])) / tick});
  }
  const walk = (p) => {
    for (const c of children.get(p) || []) {
      total += c.cpu;
      walk(c.pid);
    }
  };
  walk(pid);
  return total;
}

async function cpuOf(browser, page, seconds) {
  const pid = browser.process().pid;
  const m0 = await page.metrics();
  const c0 = treeCpuSeconds(pid);
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const m1 = await page.metrics();
  const c1 = treeCpuSeconds(pid);
  const wall = (Date.now() - t0) / 1000;
  return {
    browser: (100 * (c1 - c0)) / wall,
    mainThread: (100 * (m1.TaskDuration - m0.TaskDuration)) / wall,
  };
}

const server = await serveSite(site, '/');
// WebAssembly straight in the optimising compiler (--no-liftoff): a page played for more than
// a few seconds runs in that code; the first seconds' baseline code would weigh heavily in
// these short flights.
const browser = await launchBrowser(findChromium(), ['--js-flags=--no-liftoff']);
try {
  console.log('| flight | frames | native | web | web / native |');
  console.log('|---|---|---|---|---|');
  for (const name of flights) {
    const text = fs.readFileSync(path.join(root, 'bench/flights', name + '.txt'), 'utf8');
    const cut = cutAtStart(text);
    // The page times its own frames; the stretch starts at the frame the cut run ends on.
    const first = (await webRun(browser, server.url, cut)).frames;
    const web = perFrame((await webRun(browser, server.url, text)).frameMs, first);
    const nativeMs = nativeRun(text);
    const native = perFrame(nativeMs, first);
    const frames = nativeMs.length - first;
    console.log(`| ${name} | ${frames} | ${(native * 1000).toFixed(0)} us | ` +
                `${(web * 1000).toFixed(0)} us | ${(web / native).toFixed(2)} |`);
  }

  // The page as a player has it: the menu, then a flight in real time.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await new Promise((r) => setTimeout(r, 6000));  // past the title, into the settled menu
  const menu = await cpuOf(browser, page, 10);
  console.log(`menu: browser ${menu.browser.toFixed(2)} % of a core, ` +
              `page main thread ${menu.mainThread.toFixed(2)} %`);
  await context.close();
  const flying = await browser.createBrowserContext();
  const fpage = await flying.newPage();
  await fpage.evaluateOnNewDocument((c) => {
    window.vexTestConfig = c;
  }, {args: ['--script', '/in/s.txt'],
      files: {'/in/s.txt': fs.readFileSync(path.join(root, 'bench/flights/hover_1920.txt'), 'utf8')}});
  await fpage.goto(server.url);
  await new Promise((r) => setTimeout(r, 12000));  // the take-off is over: hovering
  const flight = await cpuOf(browser, fpage, 10);
  console.log(`flight (hover_1920, real time): browser ${flight.browser.toFixed(2)} % of a core, ` +
              `page main thread ${flight.mainThread.toFixed(2)} %`);
  await flying.close();
} finally {
  await browser.close();
  server.close();
}
