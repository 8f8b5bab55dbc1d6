// Put first into every page bench/web_startup.mjs loads. Notes, in ms since navigation:
// usable - the first frame with the form's fields laid out in the page's style sheets and every
//          font face of the page loaded: the form shows in its own face and takes typing;
// started - the first frame with a field focused: the program (or the plain page's script) ran.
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
  function frame() {
    var now = performance.now();
    if (window.benchProbe.usable === undefined && formShown() && fontsLoaded()) window.benchProbe.usable = now;
    var active = document.activeElement;
    if (window.benchProbe.started === undefined && active && active.tagName === 'INPUT') window.benchProbe.started = now;
    if (window.benchProbe.usable === undefined || window.benchProbe.started === undefined) requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})();
