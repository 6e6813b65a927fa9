// The web page in a real browser (Debian's chromium, driven by puppeteer-core): the page
// shows what the native game shows, flies the same flights, keeps its files, and keeps the
// browser's own shortcuts away from the game.
//
//   node --test tests/web/browser_test.mjs     (VEX_SITE, VEX_BINARY, VEX_LAUNCHER, CHROMIUM)
//
// Every run of the game in the page is on its test mode's virtual clock (the native headless
// clock), with the input script's keys sent as real key events; the same script is run by
// the native program headless, and the two runs' outputs must be equal byte for byte.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {findChromium, launchBrowser, readPngRgb, serveSite} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.VEX_SITE || path.join(root, 'build-web/site');
const vexBinary = process.env.VEX_BINARY || path.join(root, 'build/vex');
const launcherBinary = process.env.VEX_LAUNCHER || path.join(root, 'build/launcher');
const script = (name) => fs.readFileSync(path.join(here, 'scripts', name), 'utf8');
const golden = (name) => fs.readFileSync(path.join(root, 'tests/golden', name), 'utf8');

let server;
let browser;
let pageUrl;

before(async () => {
  server = await serveSite(site, '/games/vex/');  // a sub-folder, as on any static host
  pageUrl = server.url;
  browser = await launchBrowser(findChromium());
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A folder of its own for a native run.
function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'vex-web-test-'));
}

// The native program headless on `text`, in `dir`; returns the files it wrote there.
function runNative(program, text, dir, outputs = []) {
  fs.writeFileSync(path.join(dir, 'script.txt'), text);
  const args = ['--headless', '--script', 'script.txt'];
  for (const o of outputs) args.push(o.flag, o.file);
  const r = spawnSync(program, args, {cwd: dir, encoding: 'utf8', timeout: 300000});
  assert.equal(r.status, 0, `native ${path.basename(program)}: ${r.stderr}`);
}

// Opens the page in `context`. With a script, in the test mode: the script's keys are
// pressed as the page asks for them. Collects the console's errors.
async function openPage(context, {args = null, files = {}, pad = null} = {}) {
  const page = await context.newPage();
  // A gamepad the browser reports, standing still: {axes, buttons}.
  if (pad) {
    await page.evaluateOnNewDocument((p) => {
      const state = {
        connected: true, id: 'test pad', index: 0, mapping: 'standard', axes: p.axes,
        buttons: p.buttons.map((b) => ({pressed: b, touched: b, value: b ? 1 : 0})),
      };
      navigator.getGamepads = () => [state, null, null, null];
    }, pad);
  }
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  if (args) {
    const config = {args, files};
    await page.evaluateOnNewDocument((c) => {
      window.vexTestConfig = c;
    }, config);
    page.keysPressed = 0;
    page.canvasAtKeys = [];
    await page.exposeFunction('vexTestExpect', async (code, down) => {
      if (page.wantCanvasAtKey) page.canvasAtKeys.push(await canvasRgb(page));
      ++page.keysPressed;
      if (down) {
        await page.keyboard.down(code);
      } else {
        await page.keyboard.up(code);
      }
    });
  }
  await page.setViewport({width: 1100, height: 900});
  await page.goto(pageUrl, {waitUntil: 'load'});
  return page;
}

// Runs the page in its test mode to the end of the script; returns the exit status.
async function runPage(context, text, outputs = [], extraArgs = [], options = {}) {
  const args = [...extraArgs, '--headless', '--script', '/in/script.txt'];
  for (const o of outputs) args.push(o.flag, '/out/' + o.file);
  const page = await openPage(context, {args, files: {'/in/script.txt': text}, pad: options.pad});
  page.wantCanvasAtKey = options.canvasAtKey;
  await page.waitForFunction(() => window.vexTestDone, {timeout: 600000, polling: 100});
  page.status = await page.evaluate(() => window.vexTestDone.status);
  return page;
}

// A file of the page's file system, as bytes.
async function pageFile(page, file) {
  const b64 = await page.evaluate((f) => {
    const d = FS.readFile(f);
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
    return btoa(s);
  }, file);
  return Buffer.from(b64, 'base64');
}

async function canvasRgb(page) {
  return Buffer.from(await page.evaluate(() => VexPage.canvasPixels()), 'base64');
}

// Where two 320 x 200 pictures first differ, for the message.
function firstDifference(a, b) {
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      const p = i / 3;
      return `first difference at x ${p % 320}, y ${Math.floor(p / 320)}`;
    }
  }
  return 'equal';
}

function assertSamePicture(actual, expected, what) {
  assert.equal(actual.length, 320 * 200 * 3, what);
  assert.ok(actual.equals(expected), `${what}: ${firstDifference(actual, expected)}`);
}

test('the page shows the title picture, then the menu, as the native programs do', async () => {
  const dir = tempDir();
  // The launcher's title at 1 s, the game's menu 3 s after its start.
  runNative(launcherBinary, 'wait 1000\nscreenshot title.png\n', dir);
  const title = readPngRgb(path.join(dir, 'title.png'));
  runNative(vexBinary, 'wait 3000\nscreenshot menu.png\n', dir);
  const menu = readPngRgb(path.join(dir, 'menu.png'));

  const context = await browser.createBrowserContext();
  // The test mode: the canvas when the title's key is asked for, and at the end.
  const page = await runPage(context, script('title_menu.txt'), [], ['--title'], {canvasAtKey: true});
  assert.equal(page.status, 0);
  assertSamePicture(page.canvasAtKeys[0], title, 'the title in the test mode');
  assertSamePicture(await canvasRgb(page), menu, 'the menu in the test mode');
  assert.deepEqual(page.errors, []);

  // The page as a player opens it, in real time: the title, then the menu.
  const live = await openPage(context);
  const shows = async (picture) => {
    const want = picture.toString('base64');
    await live.waitForFunction((w) => VexPage.canvasPixels() === w, {timeout: 20000, polling: 50}, want);
  };
  await shows(title);
  await shows(menu);
  assert.deepEqual(live.errors, []);
  await context.close();
});

test('a golden mission flown in the page gives the native trace and sound, row for row', async () => {
  const text = golden('mission0_red_mountain_pass.txt');
  const outputs = [
    {flag: '--trace', file: 'trace.csv'},
    {flag: '--wav', file: 'sound.wav'},
  ];
  const dir = tempDir();
  runNative(vexBinary, text, dir, outputs);
  const context = await browser.createBrowserContext();
  const page = await runPage(context, text, outputs);
  assert.equal(page.status, 0);
  assert.ok(page.keysPressed > 100, `${page.keysPressed} keys pressed`);
  const nativeTrace = fs.readFileSync(path.join(dir, 'trace.csv'), 'utf8').split('\n');
  const webTrace = (await pageFile(page, '/out/trace.csv')).toString('utf8').split('\n');
  assert.ok(nativeTrace.length > 1000, `${nativeTrace.length} rows`);
  for (let i = 0; i < Math.max(nativeTrace.length, webTrace.length); ++i)
    assert.equal(webTrace[i], nativeTrace[i], `trace row ${i}`);
  // The mission was won.
  const header = nativeTrace[0].split(',');
  const last = nativeTrace[nativeTrace.length - 2].split(',');
  assert.equal(last[header.indexOf('mission_complete')], '1');
  const nativeWav = fs.readFileSync(path.join(dir, 'sound.wav'));
  const webWav = await pageFile(page, '/out/sound.wav');
  assert.ok(nativeWav.length > 1000000, `${nativeWav.length} bytes of sound`);
  assert.ok(webWav.equals(nativeWav), `the sound captures differ (${webWav.length} and ${nativeWav.length} bytes)`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The frame-time benchmark (bench/web_bench.mjs) flies its flights with --direct-keys: the
// same flight as natively, or its figures would compare different work.
test('with --direct-keys a benchmark flight gives the native trace', async () => {
  const text = fs.readFileSync(path.join(root, 'bench/flights/gun.txt'), 'utf8');
  const outputs = [{flag: '--trace', file: 'trace.csv'}];
  const dir = tempDir();
  runNative(vexBinary, text, dir, outputs);
  const context = await browser.createBrowserContext();
  const page = await runPage(context, text, outputs, ['--direct-keys']);
  assert.equal(page.status, 0);
  assert.equal(page.keysPressed, 0);
  const nativeTrace = fs.readFileSync(path.join(dir, 'trace.csv'), 'utf8');
  const webTrace = (await pageFile(page, '/out/trace.csv')).toString('utf8');
  assert.ok(nativeTrace.split('\n').length > 300, 'a trace of the whole flight');
  assert.equal(webTrace, nativeTrace);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a game saved in the page survives a reload and loads back; a desktop file loads', async () => {
  const outputs = [{flag: '--trace', file: 'trace.csv'}];
  const dir = tempDir();
  runNative(vexBinary, script('save.txt'), dir);
  runNative(vexBinary, script('load.txt'), dir, outputs);
  const nativeTrace = fs.readFileSync(path.join(dir, 'trace.csv'), 'utf8');
  const nativeGame = fs.readFileSync(path.join(dir, 'GAME.DAT'));
  // The loaded flight goes on from the saved one's frame, far past the frames flown here.
  const rows = nativeTrace.trim().split('\n');
  assert.ok(Number(rows[rows.length - 1].split(',')[0]) > 100, rows[rows.length - 1]);

  const context = await browser.createBrowserContext();
  const saving = await runPage(context, script('save.txt'));
  assert.equal(saving.status, 0);
  // The same bytes as the desktop game's file, kept in the browser.
  await saving.waitForFunction(() => document.getElementById('files').textContent.includes('GAME.DAT'));
  assert.ok((await pageFile(saving, '/save/GAME.DAT')).equals(nativeGame), 'GAME.DAT differs');
  await saving.close();
  const loading = await runPage(context, script('load.txt'), outputs);
  assert.equal(loading.status, 0);
  assert.equal((await pageFile(loading, '/out/trace.csv')).toString('utf8'), nativeTrace);
  assert.deepEqual([...saving.errors, ...loading.errors], []);
  await context.close();

  // A fresh browser: the desktop game's files taken in through the page's upload.
  const fresh = await browser.createBrowserContext();
  const player = await openPage(fresh);
  const input = await player.$('#upload');
  await input.uploadFile(path.join(dir, 'GAME.DAT'), path.join(dir, 'SAVELIST.DAT'));
  await player.waitForFunction(() => document.getElementById('files').textContent.includes('SAVELIST.DAT'));
  await player.close();
  const loaded = await runPage(fresh, script('load.txt'), outputs);
  assert.equal(loaded.status, 0);
  assert.equal((await pageFile(loaded, '/out/trace.csv')).toString('utf8'), nativeTrace);
  await fresh.close();
});

test('Space, Ctrl+S, Ctrl+L and F12 reach the game, not the browser; Alt+Enter: fullscreen', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.vexKeysSeen = [];
    window.addEventListener('keydown', (e) => {
      setTimeout(() => window.vexKeysSeen.push([e.code, e.defaultPrevented]), 0);
    }, true);
  });
  await page.setViewport({width: 1100, height: 700});
  await page.goto(pageUrl, {waitUntil: 'load'});
  await page.waitForFunction(() => document.activeElement === document.getElementById('screen'));
  const scrolled = await page.evaluate(() => window.scrollY);
  await page.keyboard.press('Space');
  await page.keyboard.down('ControlLeft');
  await page.keyboard.press('KeyS');
  await page.keyboard.press('KeyL');
  await page.keyboard.up('ControlLeft');
  await page.keyboard.press('F12');
  // F12 is the game's screenshot: a PNG download.
  await page.waitForFunction(() => VexPage.downloads.length === 1);
  assert.deepEqual(await page.evaluate(() => VexPage.downloads[0].name), 'vex-0001.png');
  const seen = await page.evaluate(() => window.vexKeysSeen);
  for (const code of ['Space', 'ControlLeft', 'KeyS', 'KeyL', 'F12'])
    assert.ok(seen.some(([c, prevented]) => c === code && prevented), `${code}: ${JSON.stringify(seen)}`);
  assert.equal(await page.evaluate(() => window.scrollY), scrolled);
  // Alt+Enter: the screen fills the display, and again: back in the page.
  await page.keyboard.down('AltLeft');
  await page.keyboard.press('Enter');
  await page.keyboard.up('AltLeft');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'screen-box');
  await page.keyboard.down('AltLeft');
  await page.keyboard.press('Enter');
  await page.keyboard.up('AltLeft');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await context.close();
});

test('the page plays the sound through Web Audio from the first click, at its volume', async () => {
  const context = await browser.createBrowserContext();
  // The first flight in real time: the engine sounds from the take-off on.
  const page = await openPage(context, {
    args: ['--script', '/in/script.txt'],
    files: {'/in/script.txt': fs.readFileSync(path.join(root, 'docs/first-flight.txt'), 'utf8')},
  });
  await page.waitForFunction(() => window.VexPage && Module.calledRun);
  assert.equal(await page.evaluate(() => VexPage.soundPeak), 0);
  await page.click('#screen');
  // The window's level at the default volume: a square wave at half of full scale (its
  // band-limited edges rise above that, as in the native capture), and never clipped.
  await page.waitForFunction(() => VexPage.soundPeak > 0.3, {timeout: 30000, polling: 200});
  const peak = await page.evaluate(() => VexPage.soundPeak);
  assert.ok(peak < 1, `peak ${peak}`);
  assert.equal(await page.evaluate(() => VexPage.gainValue()), 1);
  await page.click('#mute');
  assert.equal(await page.evaluate(() => VexPage.gainValue()), 0);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('once loaded, the page plays offline', {timeout: 120000}, async () => {
  // Generous waits: on a loaded machine the browser takes long to compile the game.
  const own = await serveSite(site, '/offline/vex/');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(own.url, {waitUntil: 'load'});
  await page.waitForFunction(() => caches.has('vex-1'), {timeout: 50000});
  await page.evaluate(async () => {
    // The service worker has put every file in its cache.
    const c = await caches.open('vex-1');
    while ((await c.keys()).length < 6) await new Promise((r) => setTimeout(r, 100));
  });
  own.closeAllConnections();
  own.close();
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => Module.calledRun === true, {timeout: 50000});
  assert.equal(await page.evaluate(() => document.getElementById('status').hidden), true);
  await context.close();
});

test('a gamepad plays as the emulated stick of the native program', async () => {
  const outputs = [{flag: '--trace', file: 'trace.csv'}];
  const dir = tempDir();
  // Natively, stick one centred with its second button held, from the start.
  runNative(vexBinary, 'stick 128 128\nbutton 2 down\n' + script('pad.txt'), dir, outputs);
  const nativeTrace = fs.readFileSync(path.join(dir, 'trace.csv'), 'utf8');
  const rows = nativeTrace.trim().split('\n');
  const header = rows[0].split(',');
  const col = (row, name) => Number(rows[row].split(',')[header.indexOf(name)]);
  // The joystick came on, and its button fired the gun.
  assert.equal(col(rows.length - 1, 'joystick_enabled'), 255);
  assert.ok(col(rows.length - 1, 'cannon_rounds') < col(1, 'cannon_rounds'));

  // In the page: a pad with two axes at rest and its A button held.
  const context = await browser.createBrowserContext();
  const page = await runPage(context, script('pad.txt'), outputs, [],
                             {pad: {axes: [0, 0], buttons: [true, false, false, false]}});
  assert.equal(page.status, 0);
  assert.equal((await pageFile(page, '/out/trace.csv')).toString('utf8'), nativeTrace);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the keys table and the first flight on the page are the README ones', async () => {
  const readme = fs.readFileSync(path.join(root, 'README.md'), 'utf8').split('\n');
  // The rows of the README's first table, from line `from` on, that starts with `head`.
  const rowsOf = (head, from = 0) => {
    const at = readme.findIndex((l, i) => i >= from && l.startsWith(head));
    const rows = [];
    for (let i = at + 2; readme[i].startsWith('|'); ++i)
      rows.push(readme[i].split('|')[1].trim().replace(/`/g, ''));
    return rows;
  };
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  const tables = await page.evaluate(() => [...document.querySelectorAll('#help table')].map(
      (t) => [...t.querySelectorAll('tr')].slice(1).map((r) => r.cells[0].textContent)));
  const firstFlight = readme.findIndex((l) => l.startsWith('### Your first flight'));
  assert.ok(firstFlight >= 0, 'the README has its first flight');
  assert.deepEqual(tables, [rowsOf('| Key |'), rowsOf('|', firstFlight)]);
  // The README's note on the desktop's input script stays out: the page has no such command.
  const help = await page.evaluate(() => document.getElementById('help').textContent);
  assert.ok(!help.includes('--script') && !help.includes('docs/'), help);
  await context.close();
});
