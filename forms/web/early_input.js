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
  // Just after the form's first frame, so that it shows the next: before it, the focus would
  // lay the page out once more; in it, the field's editor and selection held its paint back
  // (10-15 ms in Firefox). A message posted from the frame's callback runs once it is rendered.
  function afterFirstFrame() {
    requestAnimationFrame(function () {
      var channel = new MessageChannel();
      channel.port1.onmessage = focusFirst;
      channel.port2.postMessage(0);
    });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', afterFirstFrame);
  else afterFirstFrame();
})();
window.formsEarlyPresses = [];
document.addEventListener('click', function (event) {
  var button = window.formsEarlyPresses && event.target.closest ? event.target.closest('[data-forms-drawn] .forms-button') : null;
  if (button && !(window.formsAnswerEarly && window.formsAnswerEarly(button))) window.formsEarlyPresses.push(button);
}, true);
