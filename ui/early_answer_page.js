// The first module in the page (after the module's own code): once it runs, it answers 计算 in
// the drawn form as Button1Click does, until the program runs. A press it can't answer (an
// error, for the program's error box), and every later one so that they keep their order, is
// kept for the program (forms-early-input.js, dom_glue.js).
// Its WebAssembly compiled as the preloaded response is read, or else (no streaming compilation,
// or a server that does not name the type) from the file's bytes; compiled here either way, as
// the runtime's own promise never settles when it can't be (a browser without WebAssembly's
// exceptions), and the program waits for this one.
window.scoreHelperAnswering = (function () {
  function file() { return fetch('ScoreHelperAnswer.wasm', { credentials: 'same-origin' }); }
  var compiled = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(file()) : Promise.reject();
  return compiled.catch(function () {
    return file().then(function (response) {
      if (!response.ok) throw new Error('ScoreHelperAnswer.wasm: ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) { return WebAssembly.compile(bytes); });
  });
})().then(function (wasm) {
  return ScoreHelperAnswer({ wasm: wasm });
}).then(function (module) {
  function control(name) { return document.querySelector('[data-forms-drawn] [data-name="' + name + '"]'); }
  var answering = true;
  function answer(button) {
    var result = answering && button === control('Button1')
      ? module.answer(control('ComboBox1').selectedIndex, control('Edit1').value, control('Edit3').value, formsLocaleDecimalSeparator)
      : null;
    if (result === null) {
      answering = false;
      return false;
    }
    control('Edit2').value = result.coursework;
    control('Edit4').value = result.total;
    // In the window's live region, as the program says its results.
    formsAnnounce(document.querySelector('[data-forms-drawn] .forms-announcement'),
                  control('Label2').textContent + ' ' + result.coursework + ', ' + control('Label5').textContent + ' ' +
                  result.total);
    return true;
  }
  // The presses kept meanwhile, then each as it comes.
  var presses = window.formsEarlyPresses || [];
  while (presses.length > 0 && answer(presses[0])) presses.shift();
  if (answering) window.formsAnswerEarly = answer;
});
