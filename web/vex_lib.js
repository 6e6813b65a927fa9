// The JavaScript half of the web machines (vex/platform/machine/web_machine.cpp): each
// function hands the call on to the page (VexPage, in page.js).
mergeInto(LibraryManager.library, {
  vex_web_sleep: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      VexPage.sleep(ms, wakeUp);
    });
  },
  vex_web_next_key: function (buf, size) {
    return VexPage.nextKey(buf, size);
  },
  vex_web_present: function (rgba) {
    VexPage.present(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
  },
  vex_web_pad: function (axes, buttons) {
    var p = VexPage.pad();
    if (!p) return 0;
    for (var i = 0; i < 4; ++i) {
      HEAPF32[(axes >> 2) + i] = p.axes[i];
      HEAP32[(buttons >> 2) + i] = p.buttons[i] ? 1 : 0;
    }
    return 1;
  },
  vex_web_toggle_fullscreen: function () {
    VexPage.toggleFullscreen();
  },
  vex_web_download: function (data, size, name) {
    VexPage.download(HEAPU8.slice(data, data + size), UTF8ToString(name));
  },
  vex_web_persist: function () {
    VexPage.persist();
  },
  vex_web_expect_key: function (code, down) {
    VexPage.expectKey(UTF8ToString(code), down !== 0);
  },
  vex_web_report: function (busy_ms, frames, frame_ms, count) {
    VexPage.report(busy_ms, frames, Array.from(HEAPF64.subarray(frame_ms >> 3, (frame_ms >> 3) + count)));
  },
});
