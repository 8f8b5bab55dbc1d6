// Saved files leave the page as downloads. A result waits for its download in the page's own
// storage (the origin's private file system), written a piece at a time, so that a large one
// is not held in the page's memory; where the browser has no such storage, its pieces are kept
// as blobs. Either way it is written asynchronously: the program asks `status` whether writing
// keeps up and when the file is whole, and hears why it could not be written. Nothing is sent
// anywhere.
Module['formsSavedFiles'] = (function () {
  var FOLDER = 'results';
  var KEEP_MS = 60000;         // long enough for the browser to have read a download
  var LEFTOVER_MS = 600000;    // a result older than this, left by a page closed meanwhile
  var BEHIND_BYTES = 1 << 20;  // written pieces not yet in place, before the program waits
  var REMOVE_TRIES = 20;
  var REMOVE_PAUSE_MS = 250;
  var saves = {};              // by id: {sink, chain, error, pending, committed, done}
  var nextId = 0;
  var folder = null;           // a promise of the storage folder, or of null without one

  function noop() {}

  // Buffers for the copies of pieces on their way. A written piece's buffer serves the next:
  // a fresh copy for each would wait for the next garbage collection to be let go (Chromium's
  // storage even keeps them until then), about the size of the whole result.
  var PIECE_BUFFER = 1 << 17;  // the program's pieces are 64 KiB and a row
  var freeBuffers = [];

  function takeBuffer(size) {
    if (size > PIECE_BUFFER) return new Uint8Array(size);
    return freeBuffers.pop() || new Uint8Array(PIECE_BUFFER);
  }

  function giveBack(buffer) {
    if (buffer.length === PIECE_BUFFER) freeBuffers.push(buffer);
  }

  function reasonOf(error) {
    return String((error && error.message) || error) || 'unknown error';
  }

  // The first save also removes what pages closed before their downloads were read left behind.
  function storageFolder() {
    if (folder === null) {
      var usable = typeof navigator !== 'undefined' && navigator.storage && navigator.storage.getDirectory &&
          typeof FileSystemFileHandle !== 'undefined' && FileSystemFileHandle.prototype.createWritable;
      folder = !usable ? Promise.resolve(null) : navigator.storage.getDirectory().then(function (root) {
        return root.getDirectoryHandle(FOLDER, { create: true });
      }).then(function (results) {
        removeLeftovers(results).catch(noop);
        return results;
      }, function () {
        return null;  // a private window, say: no storage to use
      });
    }
    return folder;
  }

  // Removing can fail for a moment after the file's writer is aborted: on a busy machine,
  // Chromium once left the file behind.
  function removeEntry(results, name, tries) {
    return results.removeEntry(name).catch(function (error) {
      if (tries <= 1 || (error && error.name === 'NotFoundError')) return;
      return new Promise(function (resolve) { setTimeout(resolve, REMOVE_PAUSE_MS); }).then(function () {
        return removeEntry(results, name, tries - 1);
      });
    });
  }

  function removeLeftovers(results) {
    var iterator = results.entries();
    function next() {
      return iterator.next().then(function (entry) {
        if (entry.done) return;
        var name = entry.value[0];
        return entry.value[1].getFile().then(function (file) {
          if (Date.now() - file.lastModified > LEFTOVER_MS) return results.removeEntry(name);
        }).catch(noop).then(next);
      });
    }
    return next();
  }

  function fileSink(results) {
    var name = crypto.randomUUID() + '.csv';
    var remove = function () { return removeEntry(results, name, REMOVE_TRIES); };
    return results.getFileHandle(name, { create: true }).then(function (handle) {
      return handle.createWritable().then(function (writable) {
        return {
          write: function (piece) { return writable.write(piece); },
          finish: function () {
            return writable.close().then(function () { return handle.getFile(); }).then(function (file) {
              setTimeout(remove, KEEP_MS);
              return file;
            });
          },
          discard: function () { return writable.abort().catch(noop).then(remove); },
        };
      }, function (error) {
        remove();
        throw error;
      });
    });
  }

  function blobSink() {
    var blobs = [];
    return {
      write: function (piece) {
        blobs.push(new Blob([piece]));
        return Promise.resolve();
      },
      finish: function () { return Promise.resolve(new Blob(blobs)); },
      discard: function () { blobs = []; return Promise.resolve(); },
    };
  }

  function offer(blob, name, type) {
    var url = URL.createObjectURL(blob.slice(0, blob.size, type));  // a view, not a copy
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, KEEP_MS);
  }

  function fail(save, error) {
    if (save.error === '') save.error = reasonOf(error);
  }

  return {
    startSave: function () {
      var save = { sink: null, error: '', pending: 0, committed: false, done: false };
      save.chain = storageFolder().then(function (results) {
        return results ? fileSink(results) : blobSink();
      }).then(function (sink) { save.sink = sink; });
      save.chain.catch(function (error) { fail(save, error); });
      saves[++nextId] = save;
      return nextId;
    },
    // Takes a copy of `bytes` at once: the module reuses its memory. Why the file can't be
    // written, once that is known; empty until then.
    write: function (id, bytes) {
      var save = saves[id];
      if (save.error !== '') return save.error;
      var buffer = takeBuffer(bytes.length);
      var piece = buffer.subarray(0, bytes.length);
      piece.set(bytes);
      save.pending += piece.length;
      save.chain = save.chain.then(function () {
        return save.sink.write(piece);
      }).then(function () {
        save.pending -= piece.length;
        giveBack(buffer);
      });
      save.chain.catch(function (error) { fail(save, error); });
      return '';
    },
    commit: function (id, name, type) {
      var save = saves[id];
      save.committed = true;
      save.chain.then(function () { return save.sink.finish(); }).then(function (blob) {
        offer(blob, name, type);
      }).catch(function (error) {
        fail(save, error);
        if (save.sink) save.sink.discard();
      }).then(function () { save.done = true; });
    },
    // {done, error}. Before commit, done says whether writing keeps up (the program waits
    // rather than let the pieces pile up in memory); after it, whether the file is offered.
    // Forgotten once offered or failed after commit.
    status: function (id) {
      var save = saves[id];
      if (save.done) delete saves[id];
      var done = save.committed ? save.done : save.error !== '' || save.pending <= BEHIND_BYTES;
      return { done: done, error: save.error };
    },
    discard: function (id) {
      var save = saves[id];
      delete saves[id];
      save.chain.catch(noop).then(function () { if (save.sink) return save.sink.discard(); }).catch(noop);
    },
  };
})();
