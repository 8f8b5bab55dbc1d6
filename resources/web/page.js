// Set before the module loads: what the page tells the window layer, and the offline cache.
var Module = {
  // Phones show a number pad for the two input fields (exam score, target).
  formsInputModes: { Edit1: 'decimal', Edit3: 'decimal' },
};

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('service-worker.js').catch(function (error) {
    console.warn('Score Helper works online only: ' + error);
  });
}

// The form is already drawn in the page; it needs only its face to show. Beside the face comes
// the first module (ui/early_answer.cpp, started from the page's head), the calculation alone,
// which answers 计算 until the program runs. The program's own module follows once both are
// there: on a slow line it would share the line with them and hold them back.
(function () {
  function loadModule() {
    var wasm = document.createElement('link');
    wasm.rel = 'preload';
    wasm.as = 'fetch';
    wasm.type = 'application/wasm';
    wasm.crossOrigin = 'anonymous';
    wasm.href = 'ScoreHelper.wasm';
    document.head.append(wasm);
    var script = document.createElement('script');
    script.src = 'ScoreHelper.js';
    document.body.append(script);
  }
  var first = window.scoreHelperAnswering || new Promise(function (resolve) {
    var script = document.querySelector('script[src="ScoreHelperAnswer.js"]');
    script.addEventListener('load', function () { (window.scoreHelperAnswering || Promise.resolve()).then(resolve, resolve); });
    script.addEventListener('error', resolve);
  });
  var loads = [first.catch(function () {})];
  if (document.fonts) document.fonts.forEach(function (face) { loads.push(face.load().catch(function () {})); });
  Promise.all(loads).then(loadModule);
})();
