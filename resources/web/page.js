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

// The form is already drawn in the page; it needs only its face to show. On a slow line the
// module would share the line with the face and hold it back, so the module is asked for once
// the face is there (the program waits for it before it starts anyway).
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
  var faces = [];
  if (document.fonts) document.fonts.forEach(function (face) { faces.push(face.load().catch(function () {})); });
  Promise.all(faces).then(loadModule);
})();
