// Loaded in the page's head, so that it listens before the form drawn at build time first shows: keeps
// the presses of its buttons until the module's own code (dom_glue.js) takes them over. A press
// the page answers itself before the program runs (window.formsAnswerEarly(button) returns true)
// is not kept.
window.formsEarlyPresses = [];
document.addEventListener('click', function (event) {
  var button = window.formsEarlyPresses && event.target.closest ? event.target.closest('[data-forms-drawn] .forms-button') : null;
  if (button && !(window.formsAnswerEarly && window.formsAnswerEarly(button))) window.formsEarlyPresses.push(button);
}, true);
