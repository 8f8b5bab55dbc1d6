// Put first into every page bench/web_startup.mjs loads. Notes, in ms since navigation:
// usable - the first frame with the form's fields laid out in the page's style sheets and every
//          font face of the page loaded: the form shows in its own face and takes typing;
// started - the first frame with a field focused: the program (or the plain page's script) ran;
// pressed - 计算 clicked in the first frame it shows (the usable one); answered - the first frame
//           after it with the coursework field changed: the press's answer on screen.
// Where a program page spends the time (ms since navigation, where the page has them):
// compileStart/compiled - WebAssembly compiled and instantiated (streaming: from the response);
// preRun - the runtime's start, before the font wait; runtimeReady - fonts there, static
// constructors run, main about to start; mainDone - main returned (the form loaded and shown);
// and, read at the end, each file's arrival (fetched.FILE, responseEnd).
window.benchProbe = {};
(function () {
  var probe = window.benchProbe;
  function mark(name) { if (probe[name] === undefined) probe[name] = performance.now(); }
  ['instantiateStreaming', 'instantiate'].forEach(function (name) {
    var original = WebAssembly[name];
    WebAssembly[name] = function () {
      mark('compileStart');
      probe.streaming = probe.streaming || name === 'instantiateStreaming';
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
      // As a user would: at once, whether or not the program runs yet.
      probe.pressed = now;
      control('Button1').click();
    }
    var active = document.activeElement;
    if (probe.started === undefined && active && active.tagName === 'INPUT') probe.started = now;
    if (probe.answered === undefined && probe.pressed !== undefined && now > probe.pressed && answerShown()) probe.answered = now;
    if (probe.usable === undefined || probe.started === undefined || probe.answered === undefined) requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})();
