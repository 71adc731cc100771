// One program on a page: the canvas, the keyboard, E: in IndexedDB, the files to
// upload and download. URL parameters: keys (a key script, typed first), clock
// (YYYY-MM-DDTHH:MM:SS), scale (a whole number; default the largest that fits),
// dir (a folder of E: as the data directory, made when E: has none of that name),
// portable=1 (the build for every browser even where a faster one can run).
// The drive programs keep the runs of the page's session as a results directory
// (/results, in memory), offered for download below the screen as a whole and run
// by run.
(function () {
  'use strict';
  var program = document.body.dataset.program;
  var drive = program !== 'intro';
  var dataFile = program === 'kasin-98' ? 'KASIN.DAT' : 'TULEM.DAT';
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d');
  var messages = document.getElementById('messages');
  var fileList = document.getElementById('files');
  var resultList = document.getElementById('results');
  var resultsDir = '/results';
  if (!drive && document.getElementById('results-bar')) document.getElementById('results-bar').style.display = 'none';
  var shown = { width: 640, height: 480, scale: 0 };
  var module = null;
  var started = 0;

  function say(text) {
    messages.textContent += text + '\n';
  }

  // The largest whole number of device pixels a screen pixel can take in the
  // window, at least 1; a CSS size that gives exactly that on HiDPI screens.
  function place() {
    var ratio = window.devicePixelRatio || 1;
    var bar = document.getElementById('bar');
    var roomWidth = window.innerWidth * ratio;
    var roomHeight = (window.innerHeight - (bar ? bar.offsetHeight : 0)) * ratio;
    var scale = shown.scale > 0 ? shown.scale
      : Math.max(1, Math.floor(Math.min(roomWidth / shown.width, roomHeight / shown.height)));
    canvas.style.width = (shown.width * scale / ratio) + 'px';
    canvas.style.height = (shown.height * scale / ratio) + 'px';
  }
  window.addEventListener('resize', place);

  var page = {
    keys: [],
    // Set by the program: tells it how many keys are queued.
    counted: null,
    wake: null,
    show: function (rgba, width, height, scale, x, y, w, h) {
      if (canvas.width !== width || canvas.height !== height || shown.scale !== scale) {
        canvas.width = width;
        canvas.height = height;
        shown = { width: width, height: height, scale: scale };
        place();
      }
      context.putImageData(new ImageData(rgba, width, height), 0, 0, x, y, w, h);
    },
    publishDump: function (text) {
      document.getElementById('text-dump').textContent = text;
      document.body.dataset.state = 'waiting';
      // How long the program took from its start to here, and when it came to
      // wait (benchmarks read them).
      document.body.dataset.runMilliseconds = String(performance.now() - started);
      document.body.dataset.waitedAt = String(performance.now());
    },
    filesChanged: function () { listResults(); store(); }
  };

  // Every keydown goes to the program in order; the browser's own use of the keys
  // (F5 reloads, F1 helps, F10 opens a menu) is kept from them.
  window.addEventListener('keydown', function (e) {
    if (e.isComposing || e.target.tagName === 'INPUT') return;
    var functionKey = /^F[0-9]+$/.test(e.code);
    if ((e.ctrlKey || e.metaKey) && !functionKey) return;
    e.preventDefault();
    if (e.altKey && (e.code === 'Enter' || e.code === 'NumpadEnter')) {
      if (!e.repeat) {
        if (document.fullscreenElement) document.exitFullscreen();
        else if (canvas.requestFullscreen) canvas.requestFullscreen();
      }
      return;
    }
    var flags = (e.altKey ? 1 : 0) | (e.getModifierState('AltGraph') ? 2 : 0) | (e.ctrlKey ? 4 : 0) |
      (e.metaKey ? 8 : 0) | (e.getModifierState('NumLock') ? 16 : 0) | (e.repeat ? 32 : 0);
    page.keys.push({ code: e.code, key: e.key, flags: flags });
    if (page.counted) page.counted();
    if (page.wake) page.wake();
  });

  // E: lives in IndexedDB: loaded before the program starts, stored after changes.
  var storing = false;
  var storeAgain = false;
  function store() {
    if (!module) return;
    if (storing) { storeAgain = true; return; }
    storing = true;
    delete document.body.dataset.stored;
    module.FS.syncfs(false, function (err) {
      storing = false;
      if (err) say('The files could not be kept in the browser: ' + err);
      listFiles();
      if (storeAgain) { storeAgain = false; store(); return; }
      // Tests reload the page once E: is kept.
      if (!err) document.body.dataset.stored = 'yes';
    });
  }

  function download(path) {
    var data = module.FS.readFile(path);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data]));
    link.download = path.split('/').pop();
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  function listFiles() {
    if (!module || !fileList) return;
    fileList.textContent = '';
    var data = dataFolder();
    var dirs = [['/e', 'E:\\'], ['/out', '']];
    if (data !== '/e') dirs.splice(1, 0, [data, 'E:' + data.slice(2).replace(/\//g, '\\') + '\\']);
    dirs.forEach(function (dir) {
      module.FS.readdir(dir[0]).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir[0] + '/' + name;
        if (!module.FS.isFile(module.FS.stat(path).mode)) return;
        var item = document.createElement('li');
        var button = document.createElement('button');
        button.textContent = 'Download ' + dir[1] + name;
        button.onclick = function () { download(path); };
        item.appendChild(button);
        fileList.appendChild(item);
      });
    });
  }

  // The lines of a CSV text, each with its line end; a quoted cell may hold one.
  function csvLines(text) {
    var lines = [], start = 0, quoted = false;
    for (var i = 0; i < text.length; i++) {
      var c = text[i];
      if (c === '"') quoted = !quoted;
      else if (c === '\n' && !quoted) { lines.push(text.slice(start, i + 1)); start = i + 1; }
    }
    if (start < text.length) lines.push(text.slice(start));
    return lines;
  }

  function readText(path) {
    try { return module.FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return null; }
  }

  var resultLinks = [];
  function linkTo(bytes, name, label) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/csv' }));
    link.download = name;
    link.textContent = label;
    resultLinks.push(link.href);
    var item = document.createElement('li');
    item.appendChild(link);
    resultList.appendChild(item);
    return link;
  }

  // The session's results: samples.csv, runs.csv and entries.csv as the program
  // wrote them, then each run's rows of samples.csv and runs.csv under their header.
  function listResults() {
    if (!module || !resultList || !drive) return;
    resultLinks.forEach(function (url) { URL.revokeObjectURL(url); });
    resultLinks = [];
    resultList.textContent = '';
    var runs = readText(resultsDir + '/runs.csv');
    var samples = readText(resultsDir + '/samples.csv');
    if (runs === null || samples === null) { document.body.dataset.results = '0'; return; }
    ['samples.csv', 'runs.csv', 'entries.csv'].forEach(function (name) {
      var path = resultsDir + '/' + name;
      if (readText(path) !== null) linkTo(module.FS.readFile(path), name, name).dataset.file = name;
    });
    var runLines = csvLines(runs), sampleLines = csvLines(samples);
    var byRun = {};
    sampleLines.slice(1).forEach(function (line) {
      var run = line.slice(0, line.indexOf(','));
      (byRun[run] = byRun[run] || []).push(line);
    });
    var count = 0;
    runLines.slice(1).forEach(function (line) {
      var run = line.slice(0, line.indexOf(','));
      if (!/^[0-9]+$/.test(run)) return;
      count++;
      linkTo(sampleLines[0] + (byRun[run] || []).join(''), 'samples-' + run + '.csv',
        'run ' + run + ': samples').dataset.run = run;
      linkTo(runLines[0] + line, 'runs-' + run + '.csv', 'run ' + run + ': row').dataset.runRow = run;
    });
    document.body.dataset.results = String(count);
  }

  var upload = document.getElementById('upload');
  if (upload && drive) {
    upload.onchange = function () {
      var file = upload.files[0];
      if (!file || !module) return;
      file.arrayBuffer().then(function (buffer) {
        // The program finds its file whatever the case of the name: one file only.
        var data = dataFolder();
        module.FS.readdir(data).forEach(function (name) {
          if (name.toUpperCase() === dataFile && name !== dataFile) module.FS.unlink(data + '/' + name);
        });
        module.FS.writeFile(data + '/' + dataFile, new Uint8Array(buffer));
        say(file.name + ' is now E:' + data.slice(2).replace(/\//g, '\\') + '\\' + dataFile + '.');
        upload.value = '';
        store();
      });
    };
  } else if (upload) {
    upload.parentNode.style.display = 'none';
  }

  var folder = drive && params.has('dir') ? params.get('dir').replace(/^[\\/]+|[\\/]+$/g, '') : '';
  var args = [];
  if (params.has('keys')) args.push('--keys', params.get('keys'));
  if (params.has('scale')) args.push('--scale', params.get('scale'));
  if (drive) {
    if (params.has('clock')) args.push('--clock', params.get('clock'));
    args.push('--printer', '/out/' + program.toUpperCase() + '.PRN');
    args.push('--results', resultsDir);
  }
  args.push('--shots', '/out');
  if (folder) args.push('e:\\' + folder + '\\');

  // The folder of E: that holds the data directory: the one whose name is the
  // dir parameter's in any case of letters (the program finds it so).
  function existingFolder(m) {
    var found = null;
    m.FS.readdir('/e').forEach(function (name) {
      if (!found && name.toUpperCase() === folder.toUpperCase() && m.FS.isDir(m.FS.stat('/e/' + name).mode))
        found = name;
    });
    return found;
  }

  function dataFolder() {
    var name = folder && existingFolder(module);
    return name ? '/e/' + name : '/e';
  }

  // The data directory's folder, made when missing. Only a plain name: no path, no dots.
  function makeFolder(m) {
    if (!folder) return;
    if (/[\\/:]|^\.+$/.test(folder)) {
      say('dir: a folder name without \\, / or : is needed; E:\\ is used');
      folder = '';
      args.pop();
      return;
    }
    if (!existingFolder(m)) m.FS.mkdir('/e/' + folder);
  }

  // Browsers that can suspend WebAssembly on a promise run the build without
  // ASYNCIFY's instrumentation, the others the one for every browser; so do those
  // where the first cannot be loaded.
  var suspending = typeof WebAssembly === 'object' && typeof WebAssembly.Suspending === 'function' &&
    typeof WebAssembly.promising === 'function' && params.get('portable') !== '1';
  load(suspending);

  function load(suspendingBuild) {
    document.body.dataset.build = suspendingBuild ? 'jspi' : 'portable';
    var script = document.createElement('script');
    script.src = (suspendingBuild ? 'jspi/' : '') + program + '.js';
    script.onerror = function () {
      if (suspendingBuild) load(false);
      else say('The program could not be loaded from ' + script.src + '.');
    };
    script.onload = function () {
      start(window['edrive_' + program.replace('-', '_')]).catch(function (e) {
        if (!suspendingBuild) return say('The program could not be started: ' + e);
        say('The build for every browser is used instead.');
        load(false);
      });
    };
    document.body.appendChild(script);
  }

  function start(factory) {
    return factory({
      canvas: canvas,
      edrivePage: page,
      print: function (text) { say(text); },
      printErr: function (text) { say(text); },
      onExit: function (code) {
        say('The program has ended' + (code ? ' (exit code ' + code + ')' : '') + '. Reload the page to start it again.');
        document.body.dataset.state = 'ended';
        store();
      },
      preRun: [function (m) {
        m.FS.mkdir('/e');
        m.FS.mount(m.IDBFS, {}, '/e');
        m.FS.mkdir('/out');
        m.FS.chdir('/e');
        m.addRunDependency('edrive-e');
        m.FS.syncfs(true, function (err) {
          if (err) say('The files kept in the browser could not be read: ' + err);
          makeFolder(m);
          m.removeRunDependency('edrive-e');
        });
      }]
    }).then(function (m) {
      module = m;
      listFiles();
      listResults();
      canvas.focus();
      started = performance.now();
      m.callMain(args);
    });
  }
})();
