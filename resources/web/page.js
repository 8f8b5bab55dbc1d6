// Set before the module loads: what the page tells the window layer, and the offline cache.
var Module = {
  // Phones show a number pad for the two input fields (exam score, target).
  formsInputModes: { Edit1: 'decimal', Edit3: 'decimal' },
};

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('service-worker.js').catch(function (error) {
    console.warn('Score Helper works online only: ' + error);
  });
}
