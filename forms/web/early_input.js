// Loaded in the page's head, so that it listens before the form drawn at build time first shows:
// gives the focus where the program gives it at start, once the drawn form is there, so typing
// works (and a screen reader names the field) long before the module runs; and keeps the
// presses of its buttons until the module's own code (dom_glue.js) takes them over. A press the
// page answers itself before the program runs (window.formsAnswerEarly(button) returns true) is
// not kept.
(function () {
  function focusFirst() {
    var first = document.querySelector('[data-forms-drawn] [data-forms-focus]');
    if (!first || (document.activeElement && document.activeElement !== document.body)) return;
    first.focus();
    if (first.hasAttribute('data-forms-select') && first.select) first.select();
  }
  // In the form's first frame: the focus lays the page out, which is then that frame's own
  // layout rather than one more before it, holding the first frame back.
  function inFirstFrame() { requestAnimationFrame(focusFirst); }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', inFirstFrame);
  else inFirstFrame();
})();
window.formsEarlyPresses = [];
document.addEventListener('click', function (event) {
  var button = window.formsEarlyPresses && event.target.closest ? event.target.closest('[data-forms-drawn] .forms-button') : null;
  if (button && !(window.formsAnswerEarly && window.formsAnswerEarly(button))) window.formsEarlyPresses.push(button);
}, true);
