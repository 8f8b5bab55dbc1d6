// Set before the module loads: what the page tells the window layer, and the offline cache.
var Module = {
  // Phones show a number pad for the two input fields (exam score, target).
  formsInputModes: { Edit1: 'decimal', Edit3: 'decimal' },
  // A program that could not start (most likely a browser without WebAssembly's exceptions:
  // before Chrome 95, Firefox 100, Safari 15.2, where the module does not compile) says so in
  // place of the form, which would never answer.
  onAbort: function () {
    if (document.documentElement.hasAttribute('data-forms-started') || document.getElementById('page-not-started')) return;
    var notice = document.createElement('div');
    notice.id = 'page-not-started';
    notice.setAttribute('role', 'alert');
    var zh = document.createElement('p');
    zh.textContent = '成绩统计辅助工具无法在此浏览器中运行：它需要支持 WebAssembly 异常的浏览器（Chrome 95、Firefox 100、Safari 15.2 或更新版本）。';
    var en = document.createElement('p');
    en.lang = 'en';
    en.textContent = 'Score Helper could not start in this browser: it needs one with WebAssembly exceptions (Chrome 95, Firefox 100, Safari 15.2 or later).';
    notice.append(zh, en);
    document.querySelectorAll('[data-forms-drawn]').forEach(function (form) { form.style.display = 'none'; });
    document.body.prepend(notice);
  },
};

// Once the page has loaded: the worker fetches every file of the page at once, which would take
// the line from the face and the first module.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('Score Helper works online only: ' + error);
    });
  });
}

// The form is already drawn in the page; it needs only its face to show. Beside the face comes
// the first module (ui/early_answer.cpp), the calculation alone, small enough not to hold the
// face back, which answers 计算 until the program runs. The program's own module follows once
// both are there: on a slow line it would share the line with them.
(function () {
  function load(file, done) {
    var script = document.createElement('script');
    script.src = file;
    if (done) {
      script.addEventListener('load', done);
      script.addEventListener('error', done);
    }
    document.head.append(script);
  }
  function loadProgram() {
    var wasm = document.createElement('link');
    wasm.rel = 'preload';
    wasm.as = 'fetch';
    wasm.type = 'application/wasm';
    wasm.crossOrigin = 'anonymous';
    wasm.href = 'ScoreHelper.wasm';
    document.head.append(wasm);
    load('ScoreHelper.js');
  }
  // Whether or not it could run, the program follows.
  var first = new Promise(function (resolve) {
    load('ScoreHelperAnswer.js', function () { (window.scoreHelperAnswering || Promise.resolve()).then(resolve, resolve); });
  });
  var faces = [];
  if (document.fonts) document.fonts.forEach(function (face) { faces.push(face.load().catch(function () {})); });
  Promise.all(faces.concat([first])).then(loadProgram);
})();
