// Loaded by the page right after the form drawn at build time, long before the module: gives
// the focus where the program gives it at start, so typing works (and a screen reader names the
// field) at once, and keeps the presses of its buttons until the module's own code (dom_glue.js)
// takes them over.
(function () {
  var first = document.querySelector('[data-forms-drawn] [data-forms-focus]');
  if (!first || (document.activeElement && document.activeElement !== document.body)) return;
  first.focus();
  if (first.hasAttribute('data-forms-select') && first.select) first.select();
})();
window.formsEarlyPresses = [];
document.addEventListener('click', function (event) {
  var button = window.formsEarlyPresses && event.target.closest ? event.target.closest('[data-forms-drawn] .forms-button') : null;
  if (button) window.formsEarlyPresses.push(button);
}, true);
