// Put first into every page bench/web_startup.mjs loads. Notes, in ms since navigation:
// usable - the first frame with the form's fields laid out in the page's style sheets and every
//          font face of the page loaded: the form shows in its own face and takes typing;
// started - the first frame with a field focused: the program (or the plain page's script) ran.
window.benchProbe = {};
(function () {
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
