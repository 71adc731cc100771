// The browser's side of the canvas backend (web_page.h). The page (pages/page.js)
// gives Module.edrivePage: the canvas, the keydown queue and what to do with the
// text dump and changed files.

mergeInto(LibraryManager.library, {
  edrive_web_show: function (rgba, width, height, scale, x, y, w, h) {
    Module.edrivePage.show(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height, scale,
                           x, y, w, h);
  },

  edrive_web_next_key: function (code, codeSize, key, keySize, flags) {
    var page = Module.edrivePage;
    var e = page.keys.shift();
    if (page.counted) page.counted();
    if (!e) return 0;
    stringToUTF8(e.code, code, codeSize);
    stringToUTF8(e.key, key, keySize);
    HEAP32[flags >> 2] = e.flags;
    return 1;
  },

  edrive_web_count_keys: function (counter) {
    var page = Module.edrivePage;
    page.counted = counter ? function () { HEAP32[counter >> 2] = page.keys.length; } : null;
    if (page.counted) page.counted();
  },

  // Ends at a keydown, one already queued or one that comes, or after the time.
  $edriveSleep: function (milliseconds, wakeUp) {
    var page = Module.edrivePage;
    var done = false;
    var timer = 0;
    function resume() {
      if (done) return;
      done = true;
      clearTimeout(timer);
      page.wake = null;
      wakeUp();
    }
    page.wake = resume;
    timer = setTimeout(resume, page.keys.length > 0 ? 0 : milliseconds);
  },

#if ASYNCIFY
  edrive_web_wait__deps: ['$Asyncify', '$edriveSleep'],
  edrive_web_wait: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) { edriveSleep(milliseconds, wakeUp); });
  },
#else
  // The program is suspended on this promise (suspending_start.js makes the
  // import a suspending one).
  edrive_web_wait__deps: ['$edriveSleep'],
  edrive_web_wait: function (milliseconds) {
    return new Promise(function (wakeUp) { edriveSleep(milliseconds, wakeUp); });
  },
#endif

  edrive_web_publish_dump: function (utf8, size) {
    Module.edrivePage.publishDump(UTF8ToString(utf8, size));
  },

  edrive_web_files_changed: function () {
    Module.edrivePage.filesChanged();
  },

  edrive_web_now: function () {
    return performance.now();
  },
});
