// Files for the browser backend: tables dropped on the page or picked with a file input are
// put into the module's in-memory file system, so the program opens them by name; saved files
// leave as downloads. Nothing is sent anywhere. A table is in the page's memory as few times as
// can be: the file system keeps the bytes read from the file (not a copy), the program reads
// them once, and the file is removed when the program has read it.
Module['formsFiles'] = (function () {
  var taken = [];     // names of files read in, waiting for the program
  var dropped = 0;    // numbers for names already taken
  var parts = {};     // the pieces of files being saved, by id
  var nextId = 0;

  function carriesFiles(event) {
    var types = event.dataTransfer ? event.dataTransfer.types : [];
    for (var i = 0; i < types.length; ++i) if (types[i] === 'Files') return true;
    return false;
  }

  // A form that is gone has removed its input and hears nothing more.
  function readIn(input, files, sink, code) {
    var list = Array.prototype.slice.call(files);
    if (list.length === 0) return;
    Promise.all(list.map(function (file) { return file.arrayBuffer(); })).then(function (buffers) {
      if (!input.isConnected) return;
      // In the working folder under the file's own name, which messages then show as the
      // user knows it; a name already taken gets a number in front.
      taken = list.map(function (file, i) {
        // A name is one path component; anything else becomes '_'.
        var name = String(file.name).replace(/[\/\0]/g, '_') || 'table.csv';
        if (name === '.' || name === '..') name = '_';
        var path = name;
        while (FS.analyzePath(path).exists) path = (++dropped) + '-' + name;
        FS.writeFile(path, new Uint8Array(buffers[i]), {canOwn: true});
        return path;
      });
      Module['_forms_web_dispatch'](sink, code);
    });
  }

  return {
    // Drops anywhere on the page and changes of `input` reach the sink with `code`.
    listen: function (input, sink, code) {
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
      input.addEventListener('change', function () {
        var files = input.files;
        readIn(input, files, sink, code);
        input.value = '';
      });
    },
    // The names of the files read in last; they are removed once the program is done.
    take: function () {
      var names = taken;
      taken = [];
      return names;
    },
    // The bytes are let go of at once rather than at the next garbage collection, where the
    // browser can (ArrayBuffer.transfer).
    remove: function (path) {
      try {
        var contents = FS.lookupPath(path).node.contents;
        FS.unlink(path);
        if (contents && contents.buffer.transfer) contents.buffer.transfer(0);
      } catch (e) {}
    },
    startSave: function () {
      parts[++nextId] = [];
      return nextId;
    },
    // Each piece becomes a blob at once, which copies it out of the module's memory; the
    // download then joins the blobs without copying them again.
    write: function (id, bytes) {
      parts[id].push(new Blob([bytes]));
    },
    commit: function (id, name) {
      var blob = new Blob(parts[id], {type: 'text/csv'});
      delete parts[id];
      var url = URL.createObjectURL(blob);
      var link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.hidden = true;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    },
    discard: function (id) {
      delete parts[id];
    },
  };
})();
