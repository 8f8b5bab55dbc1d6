// Put first into every page bench/web_startup.mjs loads. Notes, in ms since navigation:
// usable - the first frame with the form's fields laid out in the page's style sheets and every
//          font face of the page loaded: the form shows in its own face and takes typing;
// started - the first frame with a field focused: the program (or the plain page's script) ran
//           or the page placed its first focus (read after the frame's callbacks, so that a focus
//           placed by a callback after the probe's counts for the frame it shows in);
// painted - the usable frame's own rendering done (a message posted from its callback, which
//           runs after the frame's style, layout and paint): the first paint, with its work;
// pressed - 计算 clicked in the first frame it shows (the usable one); answered - the first frame
//           after it with the coursework field changed: the press's answer on screen.
// Where a program page spends the time (ms since navigation, where the page has them):
// compileStart/compiled - the first WebAssembly compiled (and instantiated; streaming: from the
//                         response);
// preRun - the runtime's start, before the font wait; runtimeReady - fonts there, static
// constructors run, main about to start; mainDone - main returned (the form loaded and shown);
// and, read at the end, each file's arrival (fetched.FILE, responseEnd) and the browser's own
// first contentful paint (contentful: its paint timing; painted can come later than the paint
// where the page's other work is queued before the probe's message).
// Once all four moments are noted (or 5 s after a press that never answered) it says
// "bench-probe: done" on the console: a driver that waits for that runs nothing in the page
// meanwhile (a polling driver's first call compiles its own script there, 14 ms in Chromium).
window.benchProbe = {};
(function () {
  var probe = window.benchProbe;
  var said = false;
  function sayDone() {
    if (said) return;
    said = true;
    console.info('bench-probe: done');
  }
  function mark(name, at) {
    if (probe[name] === undefined) probe[name] = at === undefined ? performance.now() : at;
    if (['usable', 'painted', 'started', 'answered'].every(function (moment) { return probe[moment] !== undefined; })) sayDone();
  }
  ['instantiateStreaming', 'instantiate', 'compileStreaming', 'compile'].forEach(function (name) {
    var original = WebAssembly[name];
    if (!original) return;
    WebAssembly[name] = function () {
      mark('compileStart');
      probe.streaming = probe.streaming || /Streaming$/.test(name);
      return original.apply(this, arguments).then(function (result) { mark('compiled'); return result; });
    };
  });
  // The page sets Module before the module loads; the hooks go into whatever it sets.
  var module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: function () { return module; },
    set: function (value) {
      module = value;
      if (!value || value.benchHooked) return;
      value.benchHooked = true;
      value.preRun = [].concat(value.preRun || [], [function () { mark('preRun'); }]);
      value.onRuntimeInitialized = function () { mark('runtimeReady'); };
      value.postRun = [].concat(value.postRun || [], [function () { mark('mainDone'); }]);
    },
  });
  window.benchContentful = function () {
    var entry = performance.getEntriesByName('first-contentful-paint')[0];
    return entry ? entry.startTime : undefined;
  };
  window.benchFetched = function () {
    var fetched = {};
    performance.getEntriesByType('resource').forEach(function (entry) {
      fetched[entry.name.replace(/^.*\//, '')] = entry.responseEnd;
    });
    return fetched;
  };

  function fontsLoaded() {
    var faces = [];
    document.fonts.forEach(function (face) { faces.push(face); });
    return faces.length > 0 && faces.every(function (face) { return face.status === 'loaded' || face.status === 'error'; });
  }
  function formShown() {
    var field = document.querySelector('.forms-window:not([hidden]) .forms-edit');
    return field !== null && getComputedStyle(field).position === 'absolute' && field.getBoundingClientRect().width > 0;
  }
  function control(name) { return document.querySelector('.forms-window:not([hidden]) [data-name="' + name + '"]'); }
  function answerShown() {
    var coursework = control('Edit2');
    return coursework !== null && coursework.value !== coursework.defaultValue;
  }
  function frame() {
    var now = performance.now();
    if (probe.usable === undefined && formShown() && fontsLoaded()) {
      probe.usable = now;
      var channel = new MessageChannel();
      channel.port1.onmessage = function () { mark('painted'); };
      channel.port2.postMessage(0);
      // As a user would: at once, whether or not the program runs yet.
      probe.pressed = now;
      setTimeout(sayDone, 5000);
      control('Button1').click();
    }
    if (probe.started === undefined) {
      var afterFrame = new MessageChannel();
      afterFrame.port1.onmessage = function () {
        var active = document.activeElement;
        if (active && active.tagName === 'INPUT') mark('started', now);
      };
      afterFrame.port2.postMessage(0);
    }
    if (probe.answered === undefined && probe.pressed !== undefined && now > probe.pressed && answerShown()) mark('answered', now);
    if (probe.usable === undefined || probe.started === undefined || probe.answered === undefined) requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})();
