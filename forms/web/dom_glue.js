// The JavaScript side of the browser backend (forms/web). Loaded before the module's own code.
Module['formsWeb'] = (function () {
  // The module's own address: the application title is derived from it as from a file name.
  var scriptUrl = (typeof document !== 'undefined' && document.currentScript) ? document.currentScript.src : '';

  function dispatch(sink, code) {
    Module['_forms_web_dispatch'](sink, code);
  }

  return {
    scriptPath: function () {
      try {
        return decodeURIComponent(new URL(scriptUrl).pathname);
      } catch (e) {
        return '';
      }
    },
    listen: function (target, type, sink, code) {
      // A peer removes its element before it goes: a detached element speaks for no one.
      target.addEventListener(type, function () { if (target.isConnected !== false) dispatch(sink, code); });
    },
    observeResize: function (target, sink, code) {
      var last = null;
      new ResizeObserver(function () {
        if (!target.isConnected) return;
        var size = target.clientWidth + 'x' + target.clientHeight;
        if (size === last) return;
        last = size;
        dispatch(sink, code);
      }).observe(target);
    },
    // Puts the caret at the end of a field just entered. WebKit selects the whole text once the
    // focus handlers have run; the caret goes back then, unless the user has acted meanwhile.
    caretToEnd: function (element) {
      var end = element.value.length;
      element.setSelectionRange(end, end);
      if (end === 0) return;
      var userActed = false;
      function acted() { userActed = true; }
      element.addEventListener('keydown', acted, { once: true });
      element.addEventListener('mousedown', acted, { once: true });
      setTimeout(function () {
        element.removeEventListener('keydown', acted);
        element.removeEventListener('mousedown', acted);
        if (userActed || document.activeElement !== element) return;
        if (element.selectionStart === 0 && element.selectionEnd === element.value.length) {
          element.setSelectionRange(end, end);
        }
      }, 0);
    },
    // The page's choice of on-screen keyboard for a field, by the field's name: a map
    // Module.formsInputModes set by the page before the module loads.
    inputModeOf: function (name) {
      var modes = Module['formsInputModes'];
      return modes && Object.prototype.hasOwnProperty.call(modes, name) ? String(modes[name]) : undefined;
    },
    // The decimal separator of the browser's language, '' when it has none of one character.
    // A browser started under the C locale names the language "C", which Intl refuses: then the
    // next of the user's languages that Intl knows decides.
    decimalSeparator: function () {
      var languages = [navigator.language].concat(navigator.languages || []);
      for (var i = 0; i < languages.length; ++i) {
        var parts;
        try {
          parts = new Intl.NumberFormat(languages[i]).formatToParts(1.5);
        } catch (e) {
          continue;
        }
        for (var j = 0; j < parts.length; ++j) {
          if (parts[j].type === 'decimal') return parts[j].value;
        }
        return '';
      }
      return '';
    },
    // Fonts load on first use, asynchronously: start-up waits for the page's own fonts, so that
    // labels are measured in the font they are drawn in. A font that fails leaves the next one.
    waitForFonts: function () {
      if (typeof document === 'undefined' || !document.fonts) return;
      var loads = [];
      document.fonts.forEach(function (face) { loads.push(face.load().catch(function () {})); });
      if (loads.length === 0) return;
      addRunDependency('forms-fonts');
      Promise.all(loads).then(function () { removeRunDependency('forms-fonts'); });
    },
  };
})();
Module['preRun'] = (Module['preRun'] || []).concat([function () { Module['formsWeb'].waitForFonts(); }]);
