// Loaded by the tests' server as the page's first script: keeps the page's uncaught errors and
// the policy violations where a test can read them, in any browser.
(function () {
  var probe = { errors: [], policyViolations: [] };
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
})();
