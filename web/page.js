// The page around the game: the canvas, the keys, the gamepad, the sound, the files kept in
// the browser, and the test mode the browser tests drive. The game itself is vex.js and
// vex.wasm; web/vex_lib.js hands its calls to VexPage here.
'use strict';

(function () {
  const SAVE_DIR = '/save';
  // The browser tests set this before the page loads: the program's arguments and the files
  // it starts with ({path: text or bytes}).
  const test = window.vexTestConfig || null;
  const page = {};
  window.VexPage = page;

  // ---- The screen ------------------------------------------------------------------------
  // The picture is drawn at 320 x 200, scaled sharp (nearest) by a whole factor onto the
  // canvas, and the canvas is shown smoothly in the 4:3 box of the page, so pixels stay
  // sharp and the shape stays right at any size, as in the window.
  const box = document.getElementById('screen-box');
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', {alpha: false});
  const small = document.createElement('canvas');
  small.width = 320;
  small.height = 200;
  const smallCtx = small.getContext('2d', {alpha: false});
  const image = smallCtx.createImageData(320, 200);
  let factor = 1;

  function redraw() {
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(small, 0, 0, canvas.width, canvas.height);
  }

  function layout() {
    const full = document.fullscreenElement === box;
    // Outside fullscreen the screen and the controls under it fit the window's height.
    const top = box.getBoundingClientRect().top + window.scrollY;
    const w = full ? window.innerWidth : box.clientWidth;
    const h = full ? window.innerHeight : Math.max(200, window.innerHeight - Math.min(top, 140) - 56);
    const cssW = Math.floor(Math.min(w, (h * 4) / 3));
    const cssH = Math.floor((cssW * 3) / 4);
    const dpr = window.devicePixelRatio || 1;
    factor = Math.max(1, Math.ceil(Math.max((cssW * dpr) / 320, (cssH * dpr) / 200)));
    if (canvas.width !== 320 * factor) {
      canvas.width = 320 * factor;
      canvas.height = 200 * factor;
    }
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    redraw();
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();

  page.present = function (rgba) {
    image.data.set(rgba);
    smallCtx.putImageData(image, 0, 0);
    redraw();
  };

  // The canvas as the player sees it, read back one pixel per screen pixel (the centre of
  // each whole-factor block), as RGB bytes in base64: for the tests.
  page.canvasPixels = function () {
    const d = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
    const half = factor >> 1;
    let s = '';
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 320; ++x) {
        const i = ((y * factor + half) * canvas.width + x * factor + half) * 4;
        s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      }
    }
    return btoa(s);
  };

  page.toggleFullscreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (box.requestFullscreen) {
      box.requestFullscreen().catch(function () {});
    }
    canvas.focus();
  };
  document.getElementById('fullscreen').addEventListener('click', page.toggleFullscreen);

  // ---- Waiting ---------------------------------------------------------------------------
  // The game's waits end here: a timer, or at once for a wait of 0 (a message to ourselves,
  // which no timer clamp delays). A key, a click or a gamepad ends the sleep early.
  let waker = null;
  let zeroWake = null;
  const channel = new MessageChannel();
  channel.port1.onmessage = function () {
    const w = zeroWake;
    zeroWake = null;
    if (w) w();
  };
  page.sleep = function (ms, wakeUp) {
    let done = false;
    let timer = null;
    const wake = function () {
      if (done) return;
      done = true;
      waker = null;
      if (timer !== null) clearTimeout(timer);
      try {
        wakeUp();
      } catch (e) {
        // The game's end unwinds the program with an ExitStatus; onExit has seen it.
        if (!(e && e.name === 'ExitStatus') && e !== 'unwind') throw e;
      }
    };
    waker = wake;
    if (ms <= 0) {
      zeroWake = wake;
      channel.port2.postMessage(0);
    } else {
      timer = setTimeout(wake, ms);
    }
  };
  function wakeGame() {
    if (waker) Promise.resolve().then(waker);
  }

  // ---- Keys ------------------------------------------------------------------------------
  // By position (KeyboardEvent.code); the game's machine turns the names into scan codes.
  // While the game has the focus every key goes to it, the browser's own shortcuts too
  // (Space scrolling, Ctrl+S, Ctrl+L, Ctrl+Q, F12), except F5 and F11.
  const queue = [];
  const held = new Set();
  const browserKeys = new Set(['F5', 'F11']);
  function gameHasFocus() {
    const a = document.activeElement;
    return !a || a === canvas || a === document.body || a === box;
  }
  function onKey(e) {
    if (!gameHasFocus() || browserKeys.has(e.code)) return;
    e.preventDefault();
    e.stopPropagation();
    startSound();
    if (e.repeat) return;  // the machine repeats held keys itself, as a PC keyboard does
    const down = e.type === 'keydown';
    if (down) held.add(e.code);
    else held.delete(e.code);
    queue.push({code: e.code, down: down, alt: e.altKey});
    wakeGame();
  }
  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);
  // Keys let go while another window has the keyboard would never be released.
  window.addEventListener('blur', function () {
    for (const code of held) queue.push({code: code, down: false, alt: false});
    held.clear();
    wakeGame();
  });
  canvas.addEventListener('mousedown', function () {
    canvas.focus();
    startSound();
  });

  // The next key event for the game: its code written at `buf`, flags returned (1: down,
  // 2: Alt held), or -1 when none waits.
  page.nextKey = function (buf, size) {
    const k = queue.shift();
    if (!k) return -1;
    stringToUTF8(k.code, buf, size);
    return (k.down ? 1 : 0) | (k.alt ? 2 : 0);
  };

  // ---- Gamepad ---------------------------------------------------------------------------
  page.pad = function () {
    if (!navigator.getGamepads) return null;
    for (const p of navigator.getGamepads()) {
      if (!p || !p.connected) continue;
      // An axis the pad lacks is 2: the game port reads it as unconnected.
      const axes = [0, 1, 2, 3].map(function (i) {
        return i < p.axes.length ? p.axes[i] : 2;
      });
      const buttons = [0, 1, 2, 3].map(function (i) {
        return i < p.buttons.length && p.buttons[i].pressed;
      });
      return {axes: axes, buttons: buttons};
    }
    return null;
  };

  // ---- Sound -----------------------------------------------------------------------------
  // Browsers let a page play only after a key or a click: the sound starts at the first.
  // The game's synthesiser fills every block; the volume and mute are the page's own.
  let audio = null;
  let gain = null;
  let audioBuf = 0;
  const volume = document.getElementById('volume');
  const mute = document.getElementById('mute');
  volume.value = localStorage.getItem('vex.volume') || '50';
  mute.checked = localStorage.getItem('vex.mute') === '1';
  function setGain() {
    localStorage.setItem('vex.volume', volume.value);
    localStorage.setItem('vex.mute', mute.checked ? '1' : '0');
    if (gain) gain.gain.value = mute.checked ? 0 : Number(volume.value) / 50;
  }
  page.gainValue = function () {
    return gain ? gain.gain.value : null;
  };
  volume.addEventListener('input', setGain);
  mute.addEventListener('change', setGain);
  page.soundPeak = 0;  // the loudest sample the game has made (the tests look at it)
  function startSound() {
    // The test mode's sound is the capture on the virtual clock.
    if (test && test.args.includes('--headless')) return;
    if (!audio) {
      const Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      audio = new Ctx({sampleRate: 48000});
      const node = audio.createScriptProcessor(2048, 0, 1);
      gain = audio.createGain();
      setGain();
      node.onaudioprocess = function (e) {
        const out = e.outputBuffer.getChannelData(0);
        if (!running) {
          out.fill(0);
          return;
        }
        if (!audioBuf) audioBuf = Module._malloc(out.length * 4);
        Module._vex_web_audio_fill(audioBuf, out.length);
        out.set(Module.HEAPF32.subarray(audioBuf >> 2, (audioBuf >> 2) + out.length));
        for (let i = 0; i < out.length; ++i) page.soundPeak = Math.max(page.soundPeak, Math.abs(out[i]));
      };
      node.connect(gain);
      gain.connect(audio.destination);
    }
    if (audio.state === 'suspended') audio.resume();
  }

  // ---- Files -----------------------------------------------------------------------------
  // The game directory is kept in the browser (IndexedDB): saved games, demos and their
  // list files, by their DOS names, the same bytes as the desktop game's files.
  let persistTimer = null;
  page.persist = function () {
    if (persistTimer !== null) return;
    persistTimer = setTimeout(function () {
      persistTimer = null;
      FS.syncfs(false, function (err) {
        if (err) console.warn('vex: the browser did not keep the files: ' + err);
        listFiles();
      });
    }, 0);
  };
  const fileList = document.getElementById('files');
  function listFiles() {
    if (typeof FS === 'undefined') return;
    fileList.textContent = '';
    const names = FS.readdir(SAVE_DIR).filter(function (n) {
      return n !== '.' && n !== '..' && !n.endsWith('.new');
    });
    if (names.length === 0) {
      const li = document.createElement('li');
      li.textContent = 'Nothing saved yet.';
      fileList.appendChild(li);
    }
    names.sort().forEach(function (name) {
      const data = FS.readFile(SAVE_DIR + '/' + name);
      const li = document.createElement('li');
      const a = document.createElement('a');
      a.textContent = name;
      a.href = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
      a.download = name;
      li.appendChild(a);
      li.appendChild(document.createTextNode(' ' + data.length.toLocaleString('en') + ' bytes'));
      fileList.appendChild(li);
    });
  }
  page.listFiles = listFiles;
  // A file taken in under its DOS name (upper case, 8.3), as the desktop game names it.
  const dosName = /^[A-Z0-9_$~!#%&\-{}()@'`^]{1,8}(\.[A-Z0-9_$~!#%&\-{}()@'`^]{1,3})?$/;
  const upload = document.getElementById('upload');
  const uploadNote = document.getElementById('upload-note');
  upload.addEventListener('change', async function () {
    const taken = [];
    const refused = [];
    for (const f of upload.files) {
      const name = f.name.toUpperCase();
      if (!dosName.test(name)) {
        refused.push(f.name);
        continue;
      }
      FS.writeFile(SAVE_DIR + '/' + name, new Uint8Array(await f.arrayBuffer()));
      taken.push(name);
    }
    upload.value = '';
    uploadNote.textContent =
        (taken.length ? 'Taken in: ' + taken.join(', ') + '. ' : '') +
        (refused.length ? 'Not a game file name (8.3 letters): ' + refused.join(', ') + '.' : '');
    page.persist();
    canvas.focus();
  });

  page.downloads = [];
  page.download = function (bytes, name) {
    page.downloads.push({name: name, size: bytes.length});
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
  };

  // ---- Test mode -------------------------------------------------------------------------
  page.expected = null;
  page.expectKey = function (code, down) {
    page.expected = code ? {code: code, down: down} : null;
    if (code && window.vexTestExpect) window.vexTestExpect(code, down);
  };
  page.report = function (busyMs, frames, frameMs) {
    window.vexTestResult = {busyMs: busyMs, frames: frames, frameMs: frameMs};
  };

  // ---- The program -----------------------------------------------------------------------
  let running = false;
  const status = document.getElementById('status');
  function ended(code) {
    running = false;
    window.vexTestDone = {status: code};
    status.textContent = 'The game has ended. Reload the page to play again.';
    status.hidden = false;
  }
  function mountFiles() {
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    addRunDependency('vex-files');
    FS.syncfs(true, function (err) {
      if (err) console.warn('vex: no files from the browser: ' + err);
      FS.chdir(SAVE_DIR);
      if (test && test.files) {
        for (const path of Object.keys(test.files)) {
          const dir = path.substring(0, path.lastIndexOf('/'));
          if (dir) FS.mkdirTree(dir);
          const v = test.files[path];
          FS.writeFile(path, typeof v === 'string' ? v : new Uint8Array(v));
        }
      }
      FS.mkdirTree('/out');
      listFiles();
      removeRunDependency('vex-files');
    });
  }
  // Kept by a service worker, the page plays offline once loaded (where the browser allows
  // it: a secure origin such as https or 127.0.0.1). Not in the tests' fresh browsers.
  if (!test && 'serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('vex: no offline copy: ' + e);
    });
  }

  window.Module = {
    arguments: test ? test.args : ['--title'],
    preRun: [mountFiles],
    onRuntimeInitialized: function () {
      running = true;
      status.hidden = true;
      canvas.focus();
    },
    print: function (t) {
      console.log(t);
    },
    printErr: function (t) {
      console.warn(t);
    },
    onExit: ended,
  };
})();
