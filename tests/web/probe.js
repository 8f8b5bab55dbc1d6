// Loaded by the tests' server as the page's first script: keeps the page's uncaught errors, the
// policy violations and the downloads it offers where a test can read them, in any browser.
(function () {
  var probe = { errors: [], policyViolations: [], offered: [] };
  window.testProbe = probe;
  window.addEventListener('error', function (event) {
    probe.errors.push(String(event.message || event.error));
  });
  window.addEventListener('unhandledrejection', function (event) {
    probe.errors.push('unhandled rejection: ' + String(event.reason));
  });
  document.addEventListener('securitypolicyviolation', function (event) {
    probe.policyViolations.push(event.violatedDirective + ' ' + event.blockedURI);
  });
  // The first module's answer, kept as the page publishes it: the program withdraws it once it runs.
  var answerEarly = null;
  Object.defineProperty(window, 'formsAnswerEarly', {
    configurable: true,
    get: function () { return answerEarly; },
    set: function (value) {
      answerEarly = value;
      if (value) probe.answerEarly = value;
    },
  });
  // A click on a link with a download name: what the page offers, its name, size and media
  // type, as the browser is asked to save it.
  var blobs = {};
  var createObjectURL = URL.createObjectURL;
  URL.createObjectURL = function (object) {
    var url = createObjectURL.call(URL, object);
    blobs[url] = { size: object.size, type: object.type };
    return url;
  };
  document.addEventListener('click', function (event) {
    var link = event.target;
    if (link instanceof HTMLAnchorElement && link.hasAttribute('download')) {
      var blob = blobs[link.href] || {};
      probe.offered.push({ name: link.download, size: blob.size, type: blob.type });
    }
  }, true);
})();
