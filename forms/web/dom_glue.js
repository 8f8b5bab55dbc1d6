// The JavaScript side of the browser backend (forms/web). Loaded before the module's own code.
Module['formsWeb'] = (function () {
  // The module's own address: the application title is derived from it as from a file name.
  var scriptUrl = (typeof document !== 'undefined' && document.currentScript) ? document.currentScript.src : '';

  function dispatch(sink, code) {
    Module['_forms_web_dispatch'](sink, code);
  }

  // The page may hold the form as the program drew it at build time (scripts/build-web), shown
  // and typeable before the module runs. The peers take those elements over, by class in the
  // order they make them, instead of making new ones; what the user did meanwhile is kept.
  var drawn = null;      // elements not yet taken over
  var userState = [];    // fields the user changed before the program ran, with their state
  var earlyPresses = [];  // buttons pressed before the program ran
  var started = false;
  var keptFocus = null;   // the field the user focused before the program ran, while it starts

  function drawnElements() {
    if (drawn === null) {
      drawn = typeof document === 'undefined' ? [] : Array.prototype.slice.call(document.querySelectorAll('[data-forms-drawn], [data-forms-drawn] *'));
    }
    return drawn;
  }

  function noteUserState(element) {
    if (element.tagName === 'INPUT' && element.value !== element.defaultValue) {
      userState.push({ element: element, value: element.value, start: element.selectionStart, end: element.selectionEnd });
    } else if (element.tagName === 'SELECT') {
      for (var i = 0; i < element.options.length; ++i) {
        if (element.options[i].selected !== element.options[i].defaultSelected) {
          userState.push({ element: element, index: element.selectedIndex });
          return;
        }
      }
    }
  }

  if (typeof document !== 'undefined') {
    // A press before the program runs is kept and handed to it once the form is its own; the
    // page's early_input.js has kept those made before this code arrived.
    if (window.formsEarlyPresses) earlyPresses = window.formsEarlyPresses;
    window.formsEarlyPresses = null;
    document.addEventListener('click', function (event) {
      var button = !started && event.target.closest ? event.target.closest('[data-forms-drawn] .forms-button') : null;
      if (button && !(window.formsAnswerEarly && window.formsAnswerEarly(button))) earlyPresses.push(button);
    }, true);
  }

  // Key combinations as the window layer packs them (forms/shortcut.h): a virtual-key code with
  // modifier bits. Letters and digits by the character the key gives, else by its place on the
  // keyboard, so Ctrl+O is Ctrl+O in any layout, a Cyrillic one included; Apple's Command key
  // stands for Ctrl there, as the system's own shortcuts use it.
  var SHIFT = 0x2000, CTRL = 0x4000, ALT = 0x8000;
  var NAMED_KEYS = { Enter: 0x0D, Escape: 0x1B, ' ': 0x20, Insert: 0x2D, Delete: 0x2E };
  for (var f = 1; f <= 12; ++f) NAMED_KEYS['F' + f] = 0x6F + f;
  var apple = typeof navigator !== 'undefined' && /^(Mac|iPhone|iPad)/.test(navigator.platform || '');

  function shortCutOf(event) {
    var key = 0;
    if (typeof event.key === 'string' && /^[A-Za-z0-9]$/.test(event.key)) {
      key = event.key.toUpperCase().charCodeAt(0);
    } else {
      var place = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(event.code || '');
      key = place ? (place[1] || place[2]).charCodeAt(0) : (NAMED_KEYS[event.key] || 0);
    }
    if (!key) return 0;
    var ctrl = event.ctrlKey || (apple && event.metaKey);
    return key | (event.shiftKey ? SHIFT : 0) | (ctrl ? CTRL : 0) | (event.altKey ? ALT : 0);
  }

  var shortCutSinks = new Map();  // sink -> the combinations it listens for
  function onShortCutKey(event) {
    if (event.isComposing || event.defaultPrevented) return;
    var shortCut = shortCutOf(event);
    if (!shortCut) return;
    var modal = document.querySelector('dialog[open]') !== null;
    shortCutSinks.forEach(function (shortCuts, sink) {
      if (shortCuts.indexOf(shortCut) < 0) return;
      event.preventDefault();
      // Synchronously: a file picker opens only within the key's own event.
      if (!modal) Module['_forms_web_shortcut'](sink, shortCut);
    });
  }

  // Orca takes a while over a window given the keyboard back, and says no focus moved in it
  // meanwhile.
  var READER_SETTLES_MS = 700;
  var pageFocusedAt = -Infinity;
  if (typeof window !== 'undefined') {
    window.addEventListener('focus', function (event) {
      if (event.target === window) pageFocusedAt = performance.now();
    });
  }

  return {
    // `sink` hears the combinations of `shortCuts` pressed anywhere in the page, none while a
    // modal box is open; an empty list ends its listening.
    listenForShortCuts: function (sink, shortCuts) {
      if (shortCutSinks.size === 0) document.addEventListener('keydown', onShortCutKey);
      if (shortCuts.length) shortCutSinks.set(sink, shortCuts.slice());
      else shortCutSinks.delete(sink);
      if (shortCutSinks.size === 0) document.removeEventListener('keydown', onShortCutKey);
    },
    listenForKey: function (target, key, sink, code) {
      target.addEventListener('keydown', function (event) {
        if (event.key !== key || event.isComposing || target.isConnected === false) return;
        event.preventDefault();
        dispatch(sink, code);
      });
    },
    scriptPath: function () {
      try {
        return decodeURIComponent(new URL(scriptUrl).pathname);
      } catch (e) {
        return '';
      }
    },
    element: function (tag, className) {
      var elements = className ? drawnElements() : [];
      for (var i = 0; i < elements.length; ++i) {
        var element = elements[i];
        if (element.tagName === tag.toUpperCase() && element.className === className) {
          elements.splice(i, 1);
          noteUserState(element);
          return element;
        }
      }
      var made = document.createElement(tag);
      made.className = className;
      return made;
    },
    // Appends unless the element is already in place: moving a taken-over field would blur it.
    place: function (parent, child) {
      if (child.parentNode !== parent) parent.append(child);
    },
    // The program's first focus leaves the focus where the user put it in the drawn form.
    focus: function (element) {
      if (keptFocus !== null && document.activeElement === keptFocus) return;
      element.focus();
    },
    // The form is the program's now: what the user typed or picked comes back, and the presses
    // made before follow in order, once the code that showed the form has returned.
    started: function () {
      if (started) return;
      started = true;
      // For the page and its tests: the drawn form has the program's focus from the start, so
      // the focus alone no longer tells that the program runs.
      document.documentElement.setAttribute('data-forms-started', '');
      if (typeof window !== 'undefined') window.formsAnswerEarly = null;
      var active = document.activeElement;
      keptFocus = active && active.closest && active.closest('[data-forms-drawn]') ? active : null;
      // The page's own first focus (early_input.js), untouched: its selection as the program
      // makes it, which taking the field over has undone.
      if (keptFocus !== null && keptFocus.hasAttribute('data-forms-select') && keptFocus.value === keptFocus.defaultValue) {
        keptFocus.select();
      }
      userState.forEach(function (state) {
        if (state.element.tagName === 'SELECT') {
          state.element.selectedIndex = state.index;
        } else {
          state.element.value = state.value;
          if (document.activeElement === state.element) state.element.setSelectionRange(state.start, state.end);
        }
      });
      userState = [];
      var presses = earlyPresses;
      earlyPresses = [];
      queueMicrotask(function () {
        keptFocus = null;
        presses.forEach(function (button) { if (button.isConnected) button.click(); });
      });
    },
    // Says a text through a polite live region (announcement.js).
    announce: formsAnnounce,
    // A box opened while the page has not the keyboard, or just got it back (a file chooser
    // closed a moment before), or that gets it back while open (from the browser's downloads
    // panel): the reader takes the focus inside without a word, and the box's message is said
    // through a polite live region of the box's own, once the reader has settled on the page.
    // A new region each time: Orca drops a text it said last unless the page changed since.
    sayWhenBack: function (box, message) {
      var region = null;
      var pending = null;
      function sayLater() {
        clearTimeout(pending);
        pending = setTimeout(function () {
          if (!box.open || !box.isConnected) return;
          if (region) region.remove();
          region = document.createElement('p');
          region.className = 'forms-announcement';
          region.setAttribute('role', 'status');
          region.setAttribute('aria-live', 'polite');
          box.append(region);
          formsAnnounce(region, message.textContent);
        }, READER_SETTLES_MS);
      }
      function onFocus(event) {
        if (event.target === window) sayLater();
      }
      window.addEventListener('focus', onFocus);
      box.addEventListener('close', function () {
        clearTimeout(pending);
        window.removeEventListener('focus', onFocus);
      });
      if (document.hasFocus() && performance.now() - pageFocusedAt < READER_SETTLES_MS) sayLater();
    },
    // Tab and Shift+Tab go round the box's own controls: the page behind is inert, and the
    // browser's toolbar is no part of the box. By the key's place too: WebKitGTK names Shift+Tab
    // "Unidentified" (the system's Left Tab).
    keepFocusInside: function (box) {
      box.addEventListener('keydown', function (event) {
        if ((event.key !== 'Tab' && event.code !== 'Tab') || event.altKey || event.ctrlKey || event.metaKey) return;
        var stops = Array.prototype.filter.call(box.querySelectorAll('button, select, input, textarea, [tabindex]'), function (element) {
          return !element.disabled && !element.hidden && element.tabIndex >= 0;
        });
        if (stops.length === 0) return;
        var at = stops.indexOf(document.activeElement);
        var next = event.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1) : (at < 0 || at === stops.length - 1 ? 0 : at + 1);
        event.preventDefault();
        stops[next].focus();
      });
    },
    // The program's posted tasks (TApplication::Post), in order, each in a task of the browser's
    // own: painting and input come between them. A message to the page itself rather than a zero
    // timeout, which browsers hold back to 4 ms once timeouts nest, as a table's slices do.
    post: (function () {
      var tasks = [];
      var channel = null;
      function runNext() {
        Module['_forms_web_run_posted'](tasks.shift());
      }
      return function (task) {
        tasks.push(task);
        if (typeof MessageChannel === 'undefined') {
          setTimeout(runNext, 0);
          return;
        }
        if (channel === null) {
          channel = new MessageChannel();
          channel.port1.onmessage = runNext;
        }
        channel.port2.postMessage(0);
      };
    })(),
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
    // The decimal separator of the browser's language (locale_decimal_separator.js).
    decimalSeparator: formsLocaleDecimalSeparator,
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
