// Says `text` through the polite live region `region`: emptied now and filled a moment later,
// so a reader hears even a text it heard last; emptied again once said, or a browser that
// rebuilds the page's tree after a modal box says it again. Shared by the program and the
// page's first module (ui/early_answer.cpp).
function formsAnnounce(region, text) {
  clearTimeout(region.formsClear);
  region.textContent = '';
  region.formsClear = setTimeout(function () {
    region.textContent = text;
    region.formsClear = setTimeout(function () { region.textContent = ''; }, 1500);
  }, 100);
}
