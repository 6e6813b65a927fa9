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
//   VEX_SITE (default build-web/site) and VEX_WASM_BUILD (default build-web/wasm) name another
//   build of the page and of frame_time_node; FRAMES_ONLY=1 stops after the frame times.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {findChromium, launchBrowser, serveSite} from '../tests/web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const frameTime = process.argv[2] || path.join(root, 'build/bench/frame_time');
const site = process.env.VEX_SITE || path.join(root, 'build-web/site');
// Every reference flight but the menu (which has no frames), or those FLIGHTS names.
const flights = process.env.FLIGHTS !== undefined ?
    process.env.FLIGHTS.split(' ').filter(Boolean) :
    fs.readdirSync(path.join(root, 'bench/flights'))
        .filter((f) => f.endsWith('.txt') && f !== 'menu.txt')
        .map((f) => f.slice(0, -4));
const RUNS_NATIVE = Number(process.env.RUNS_NATIVE || 21);
const RUNS_WEB = Number(process.env.RUNS_WEB || 5);

// The script up to its measured stretch (from "# bench: start", else from its first frame),
// then the end.
function cutAtStart(text) {
  const lines = text.split('\n');
  let at = lines.findIndex((l) => l.trim() === '# bench: start');
  if (at < 0) at = lines.findIndex((l) => l.startsWith('frames'));
  return lines.slice(0, at).join('\n') + '\nquit\n';
}

// The native frame times (bench/frame_time, measured as the page measures its own) of
// RUNS_NATIVE runs.
function nativeRun(text, command = [frameTime]) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vex-bench-'));
  fs.writeFileSync(path.join(dir, 's.txt'), text);
  const runs = [];
  for (let i = 0; i < RUNS_NATIVE; ++i) {
    const r = spawnSync(command[0], [...command.slice(1), 's.txt'], {cwd: dir, encoding: 'utf8'});
    if (r.status !== 0) throw new Error(`native run failed: ${r.stderr}`);
    const ms = r.stdout.trim().split('\n').map(Number);
    runs.push(ms);
  }
  return runs;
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

// The page's frame times of RUNS_WEB runs. The script's keys go straight to the game, as in
// the native run (the page's --direct-keys), unless KEYS=browser: then each comes as a real
// key event from here, and the browser's turn that takes leaves the processor's caches cold
// for the next frames, some 10 to 20 us a key in these short stretches.
const pageArgs = process.env.KEYS === 'browser' ? [] : ['--direct-keys'];
async function webRuns(browser, url, text) {
  const runs = [];
  for (let i = 0; i < RUNS_WEB; ++i) {
    runs.push(await pageRun(browser, url, {
      args: [...pageArgs, '--headless', '--script', '/in/s.txt'],
      files: {'/in/s.txt': text},
    }));
  }
  return runs;
}

// CPU seconds (user + system) of a process and each of its descendants, by process id.
function treeCpuSeconds(pid) {
  const tick = 100;  // USER_HZ
  const total = new Map();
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
      total.set(c.pid, c.cpu);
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
  // The processes that ran through the interval (a closed page's ended before it).
  let used = 0;
  for (const [p, cpu] of c1) used += cpu - (c0.get(p) ?? 0);
  return {
    browser: (100 * used) / wall,
    mainThread: (100 * (m1.TaskDuration - m0.TaskDuration)) / wall,
  };
}

// Served cross-origin isolated, so that the page's clock (performance.now) counts in steps of
// 5 us rather than the 100 us a page that is not isolated gets: the frames measured are a few
// microseconds each. NOCOI=1 serves the page as a static host does (no such headers).
const isolated = {'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp'};
const server = await serveSite(site, '/', process.env.NOCOI ? {} : isolated);
// WebAssembly compiled whole by the optimising compiler before the game starts: a page played
// for more than a few seconds runs in that code, while the baseline code of the first seconds
// and the compiling of each function at its first call would weigh heavily in these short
// flights (a flight's first shot or explosion would count its compiling).
const browser = await launchBrowser(findChromium(), ['--js-flags=--no-liftoff --no-wasm-lazy-compilation']);
try {
  // The same tool built to WebAssembly and run by node (no browser, no Asyncify), when built.
  const nodeTool = path.join(process.env.VEX_WASM_BUILD || path.join(root, 'build-web/wasm'),
                             'frame_time_node.js');
  const node = fs.existsSync(nodeTool) ?
      [process.execPath, '--no-liftoff', '--no-wasm-lazy-compilation', nodeTool] : null;
  console.log('| flight | frames | native | web page | web / native | WebAssembly under node |');
  console.log('|---|---|---|---|---|---|');
  for (const name of flights) {
    const text = fs.readFileSync(path.join(root, 'bench/flights', name + '.txt'), 'utf8');
    const cut = cutAtStart(text);
    // The page times its own frames; the stretch starts at the frame the cut run ends on.
    const first = (await webRuns(browser, server.url, cut))[0].frames;
    const webResults = await webRuns(browser, server.url, text);
    const web = Math.min(...webResults.map((r) => perFrame(r.frameMs, first)));
    const nativeRuns = nativeRun(text);
    // The same flight on both sides, or the figures compare nothing.
    if (webResults.some((r) => r.frameMs.length !== nativeRuns[0].length))
      throw new Error(`${name}: the page flew ${webResults[0].frameMs.length} frames, natively ${nativeRuns[0].length}`);
    const native = Math.min(...nativeRuns.map((ms) => perFrame(ms, first)));
    const frames = nativeRuns[0].length - first;
    const inNode = node ?
        `${(Math.min(...nativeRun(text, node).map((ms) => perFrame(ms, first))) * 1000).toFixed(1)} us` :
        '-';
    console.log(`| ${name} | ${frames} | ${(native * 1000).toFixed(1)} us | ` +
                `${(web * 1000).toFixed(1)} us | ${(web / native).toFixed(1)} | ${inNode} |`);
  }

  // The processor use, unless only the frame times are asked for (comparing builds).
  if (!process.env.FRAMES_ONLY) {
    // The browser's own share: an empty page.
    const blankContext = await browser.createBrowserContext();
    const blank = await blankContext.newPage();
    await blank.goto('data:text/html,<p>empty</p>');
    const empty = await cpuOf(browser, blank, 10);
    console.log(`empty page: browser ${empty.browser.toFixed(2)} % of a core, ` +
                `page main thread ${empty.mainThread.toFixed(2)} %`);
    await blankContext.close();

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
  }
} finally {
  await browser.close();
  server.close();
}
