// The page's half of the web host, run before the game starts: it opens the
// saves in the browser's storage, fetches an input script named in the
// page's address, fits the game to the viewport and hands a scripted run's
// results out. The game's half is app/web/web_host.cpp.
(function () {
  var params = new URLSearchParams(location.search);
  var page = {
    savesDir: '/saves',
    persistent: false,   // true once the browser's storage answered
    storageNote: '',     // why the saves stay in memory, for the player
    script: '',          // the script's path in the page's file system
    scriptError: '',
    steps: Number(params.get('steps')) || 0,  // game frames per display frame in a script (0: as many as fit)
    fixedSize: null,     // {w, h}: a script's drawing size, whatever the viewport
    syncing: false, syncAgain: false, onSynced: [],
    firstFrameMs: -1,
    report: null, stats: null, shots: {},
    done: false
  };
  Module.tapepaint = page;

  var size = /^(\d{2,4})x(\d{2,4})$/.exec(params.get('size') || '');
  if (size) page.fixedSize = { w: Number(size[1]), h: Number(size[2]) };

  // A script named in the address only ever comes from this page's own
  // server, and plays on saves of its own: a link cannot spend a player's
  // coins or rewrite their progress.
  var scriptUrl = null;
  if (params.has('script')) {
    try {
      var u = new URL(params.get('script'), location.href);
      if (u.origin === location.origin) scriptUrl = u.href;
      else page.scriptError = 'an input script is only taken from this page\'s own address';
    } catch (e) {
      page.scriptError = 'the script\'s address is not valid';
    }
    page.savesDir = '/script-saves';
  }

  function notice(text) {
    var n = document.getElementById('notice');
    if (!n) return;
    n.textContent = text;
    n.hidden = !text;
  }
  page.notice = notice;

  function openSaves() {
    FS.mkdir(page.savesDir);
    var settled = false;
    function settle(ok, note) {
      if (settled) return;
      settled = true;
      page.persistent = ok;
      page.storageNote = note || '';
      if (!ok) {
        try { FS.unmount(page.savesDir); } catch (e) { /* never mounted */ }
        notice('Saves are kept only while this page is open: ' + page.storageNote + '.');
      }
      removeRunDependency('tapepaint-saves');
    }
    addRunDependency('tapepaint-saves');
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser offers no storage (IndexedDB)');
      FS.mount(IDBFS, {}, page.savesDir);
    } catch (e) {
      settle(false, e.message || String(e));
      return;
    }
    // A browser that blocks storage may never answer at all.
    var timer = setTimeout(function () { settle(false, 'the browser\'s storage did not answer'); }, 4000);
    FS.syncfs(true, function (err) {
      clearTimeout(timer);
      settle(!err, err ? 'the browser\'s storage could not be opened (' + (err.message || err) + ')' : '');
    });
  }

  function fetchScript() {
    if (!scriptUrl) return;
    addRunDependency('tapepaint-script');
    fetch(scriptUrl).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then(function (text) {
      FS.mkdirTree('/run');
      FS.writeFile('/run/input.script', text);
      page.script = '/run/input.script';
    }).catch(function (e) {
      page.scriptError = 'the script ' + scriptUrl + ' could not be read: ' + (e.message || e);
    }).finally(function () {
      removeRunDependency('tapepaint-script');
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(openSaves, fetchScript);

  // The game writes its saves into the page's memory; this copies them into
  // the browser's storage, one copy at a time, and once more when writes
  // came in while a copy ran.
  page.commitSaves = function (then) {
    if (then) page.onSynced.push(then);
    if (!page.persistent) { page.flushWaiters(); return; }
    if (page.syncing) { page.syncAgain = true; return; }
    page.syncing = true;
    FS.syncfs(false, function (err) {
      page.syncing = false;
      if (err) console.error('TapePaint: the saves could not be written to the browser\'s storage: ' + err);
      if (page.syncAgain) { page.syncAgain = false; page.commitSaves(); return; }
      page.flushWaiters();
    });
  };
  page.flushWaiters = function () {
    var waiting = page.onSynced;
    page.onSynced = [];
    waiting.forEach(function (f) { f(); });
  };
  // A tab being closed or hidden gets the newest saves written first.
  addEventListener('pagehide', function () { if (page.persistent) page.commitSaves(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && page.persistent) page.commitSaves();
  });

  // The game's size in the viewport: the whole of a phone held upright, a
  // portrait column of a wider window (9:16 at most).
  page.fit = function () {
    var vw = window.innerWidth, vh = window.innerHeight;
    var w = vw, h = vh;
    if (vw * 16 > vh * 9) w = Math.round(vh * 9 / 16);
    return { w: Math.max(w, 1), h: Math.max(h, 1) };
  };
  // After the game sizes the canvas, its box on the page is fitted again:
  // a fixed drawing size is shown scaled to the viewport.
  page.place = function (canvas) {
    var box = page.fit();
    if (page.fixedSize) {
      var s = Math.min(box.w / page.fixedSize.w, box.h / page.fixedSize.h);
      canvas.style.width = Math.round(page.fixedSize.w * s) + 'px';
      canvas.style.height = Math.round(page.fixedSize.h * s) + 'px';
    }
  };

  page.firstFrame = function () {
    page.firstFrameMs = performance.now();
    var loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
  };

  // A scripted run's results: kept on the page (window.tapepaint) and, when
  // the address names a collector on the same server (post=/path), sent there.
  var post = params.get('post');
  function send(path, body, type) {
    if (!post || post.charAt(0) !== '/') return Promise.resolve();
    return fetch(post + path, { method: 'POST', headers: { 'Content-Type': type }, body: body })
      .catch(function (e) { console.error('TapePaint: results not sent: ' + e); });
  }
  page.shot = function (name, png) { page.shots[name] = png; };
  page.finish = function (reportJson, stats) {
    page.report = JSON.parse(reportJson);
    page.stats = stats;
    stats.firstFrameMs = page.firstFrameMs;
    stats.persistent = page.persistent;
    page.commitSaves(function () {
      var shots = Object.keys(page.shots).map(function (n) { return send('/shot/' + encodeURIComponent(n), page.shots[n], 'image/png'); });
      Promise.all(shots).then(function () {
        return send('/report', JSON.stringify({ report: page.report, stats: stats }), 'application/json');
      }).then(function () {
        page.done = true;
        document.title = 'TapePaint: run finished';
        var next = params.get('then');
        // A test's second look at the same saves: the page reloads itself with the next script.
        if (next && next.charAt(0) === '/' && next.charAt(1) !== '/') location.replace(next);
      });
    });
  };
  window.tapepaint = page;
})();
