// Tables dropped on the page or picked with a file input, read into the module's own memory a
// piece at a time and handed to the program with their names (forms/dropped_file.h), as a
// desktop drop hands over paths. Reading a whole file into the browser's memory first would hold
// the table twice. Nothing is sent anywhere.
Module['formsDroppedFiles'] = (function () {
  var PIECE = 1 << 20;
  var taken = [];    // the files read in last, waiting for the program: {name, id, error}
  var dropped = 0;   // numbers for names already taken

  function carriesFiles(event) {
    var types = event.dataTransfer ? event.dataTransfer.types : [];
    for (var i = 0; i < types.length; ++i) if (types[i] === 'Files') return true;
    return false;
  }

  function reasonOf(error) {
    return String((error && error.message) || error) || 'unknown error';
  }

  // Resolves to {id, error}: the module's bytes for the file, filled, or why they could not be.
  function readIntoModule(file) {
    var size = file.size;
    var id = Module['_forms_web_reserve_file'](size);
    if (!id) return Promise.resolve({ id: 0, error: 'not enough memory for ' + size + ' bytes' });
    var offset = 0;
    // The module's memory may grow while the file is read: its view and the address are asked
    // for each piece.
    function copy(piece) {
      if (offset + piece.length > size) throw new Error('the file changed while it was read');
      HEAPU8.set(piece, (Module['_forms_web_file_bytes'](id) >>> 0) + offset);
      offset += piece.length;
    }
    return Promise.resolve().then(function () {
      return readPieces(file, copy);
    }).then(function () {
      if (offset !== size) throw new Error('the file changed while it was read');
      return { id: id, error: '' };
    }).catch(function (error) {
      return { id: id, error: reasonOf(error) };
    });
  }

  // Hands `copy` the file's bytes in order, a piece at a time. Where the file's stream takes a
  // buffer of ours, one buffer serves every piece; pieces the browser allocates are let go at
  // once where it can, but Chromium keeps them until its next collection, about the file's
  // size.
  function readPieces(file, copy) {
    var reader = null;
    try {
      reader = file.stream().getReader({ mode: 'byob' });
    } catch (e) {}
    if (reader) {
      var buffer = new ArrayBuffer(PIECE);
      var next = function () {
        return reader.read(new Uint8Array(buffer)).then(function (result) {
          if (result.done) return;
          copy(result.value);
          buffer = result.value.buffer;  // the same memory, handed back
          return next();
        });
      };
      return next();
    }
    var offset = 0;
    var nextSlice = function () {
      if (offset >= file.size) return;
      var end = Math.min(file.size, offset + PIECE);
      return file.slice(offset, end).arrayBuffer().then(function (piece) {
        copy(new Uint8Array(piece));
        if (piece.transfer) piece.transfer(0);
        offset = end;
        return nextSlice();
      });
    };
    return nextSlice();
  }

  // One file after the other, so that at most one piece is in flight. A form that is gone has
  // removed its input and hears nothing more, nor does a picker whose asker is gone.
  function readIn(input, files, sink, code) {
    var list = Array.prototype.slice.call(files);
    if (list.length === 0) return;
    var read = [];
    list.reduce(function (done, file) {
      return done.then(function () {
        return readIntoModule(file).then(function (result) { read.push(result); });
      });
    }, Promise.resolve()).then(function () {
      if (!input.isConnected || !sink) {
        read.forEach(function (result) { if (result.id) Module['_forms_web_release_file'](result.id); });
        return;
      }
      // The file's own name, which messages then show as the user knows it; a name already
      // taken in the same drop gets a number in front.
      var used = new Set();
      taken = list.map(function (file, i) {
        // A name is one path component; anything else becomes '_'.
        var name = String(file.name).replace(/[\/\0]/g, '_') || 'table.csv';
        if (name === '.' || name === '..') name = '_';
        var unique = name;
        while (used.has(unique)) unique = (++dropped) + '-' + name;
        used.add(unique);
        return { name: unique, id: read[i].id, error: read[i].error };
      });
      Module['_forms_web_dispatch'](sink, code);
    });
  }

  // The program's open dialog is a form's file input clicked for it. Files picked then go to the
  // program's asker, files picked through the button as the user opened it go the way of a
  // drop: whoever opened the picker gets its files. The asker hears `cancelled` when the user
  // cancels, or opens the picker again by the button; the input's
  // accept list is its own again once the user opens it.
  var buttons = [];     // {input, accept}: the forms' file inputs
  var asked = null;     // {input, sink, code, cancelled}: the picker the program opened
  var opening = false;  // while the program's click on an input runs

  function endAsked(input) {
    if (!asked || (input && asked.input !== input)) return;
    var ended = asked;
    asked = null;
    Module['_forms_web_dispatch'](ended.sink, ended.cancelled);
  }

  function watchInput(input, accept, sink, code) {
    input.accept = accept;
    buttons.push({ input: input, accept: accept });
    input.addEventListener('click', function () {
      if (opening) return;
      endAsked(null);
      input.accept = accept;
    });
    input.addEventListener('cancel', function () { endAsked(input); });
    input.addEventListener('change', function () {
      var to = asked && asked.input === input ? asked : { sink: sink, code: code };
      if (to === asked) asked = null;
      readIn(input, input.files, to.sink, to.code);
      input.value = '';
    });
  }

  return {
    // Drops anywhere on the page and picks through `input` reach the sink with `code`; the
    // input's files are those of `accept`. A click on `opener` opens the input's picker.
    listen: function (input, accept, sink, code, opener) {
      if (opener) opener.addEventListener('click', function () { input.click(); });
      var page = document.documentElement;
      page.addEventListener('dragover', function (event) {
        if (!carriesFiles(event)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'copy';
      });
      page.addEventListener('drop', function (event) {
        if (!carriesFiles(event)) return;
        event.preventDefault();
        readIn(input, event.dataTransfer.files, sink, code);
      });
      watchInput(input, accept, sink, code);
    },
    // Opens the browser's file picker for the program, through the last form's input that is
    // in the page (a hidden one of its own when no form takes files): `sink` hears `code` once
    // the files picked are read in, or `cancelled`. Within a user's key or click only: else the
    // browser opens nothing, and the asker hears nothing until it asks again.
    choose: function (accept, sink, code, cancelled) {
      buttons = buttons.filter(function (button) { return button.input.isConnected; });
      if (buttons.length === 0) {
        var own = document.createElement('input');
        own.type = 'file';
        own.multiple = true;
        own.hidden = true;
        document.body.append(own);
        watchInput(own, '', 0, 0);
      }
      var input = buttons[buttons.length - 1].input;
      // The program forgets an asker it replaces itself.
      asked = { input: input, sink: sink, code: code, cancelled: cancelled };
      input.accept = accept;
      opening = true;
      try {
        input.click();
      } finally {
        opening = false;
      }
    },
    // The files read in last, once: [{name, id, error}].
    take: function () {
      var files = taken;
      taken = [];
      return files;
    },
  };
})();
