// Loaded by the page right after the form drawn at build time, long before the module: keeps
// the presses of its buttons until the module's own code (dom_glue.js) takes them over.
window.formsEarlyPresses = [];
document.addEventListener('click', function (event) {
  var button = window.formsEarlyPresses && event.target.closest ? event.target.closest('[data-forms-drawn] .forms-button') : null;
  if (button) window.formsEarlyPresses.push(button);
}, true);
