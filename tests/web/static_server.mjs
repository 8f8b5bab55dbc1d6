// Serves a folder on 127.0.0.1 with the types browsers insist on (application/wasm for
// streaming compilation), and remembers every path asked for.
//
// With a probe (the path of a script of the tests' own), every HTML page gets it as its first
// script: classic WebDriver has no event for a page's errors, so the page reports them itself.
// The probe is served from the page's own origin, so the page's policy allows it unchanged, and
// it is left out of what the page asked for. "Offline" the server answers nothing but the probe.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.webmanifest': 'application/manifest+json',
};

export const PROBE_PATH = '/test-probe.js';

function withProbe(html) {
  return html.replace(/<head>/i, `<head>\n<script src="${PROBE_PATH}"></script>`);
}

export async function serveFolder(root, { probe } = {}) {
  const requested = [];
  let offline = false;
  const handle = (request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (probe && pathname === PROBE_PATH) {
      response.writeHead(200, { 'Content-Type': TYPES['.js'], 'Cache-Control': 'no-store' });
      response.end(fs.readFileSync(probe));
      return;
    }
    requested.push(pathname);
    if (offline) {
      request.socket.destroy();
      return;
    }
    const file = path.join(root, pathname.endsWith('/') ? pathname + 'index.html' : pathname);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const type = TYPES[path.extname(file)] ?? 'application/octet-stream';
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' });
    if (probe && path.extname(file) === '.html') response.end(withProbe(fs.readFileSync(file, 'utf8')));
    else fs.createReadStream(file).pipe(response);
  };
  const servers = [];
  const origins = new Set();
  // Every port is an origin of its own, with storage of its own (service worker, caches): a page
  // opened on a new one starts as on a first visit, in a browser that keeps its profile.
  async function newOrigin() {
    const server = http.createServer(handle);
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    servers.push(server);
    const origin = `http://127.0.0.1:${server.address().port}`;
    origins.add(origin);
    return origin;
  }
  return {
    newOrigin,
    isOwn: (url) => origins.has(new URL(url).origin),
    requested,
    setOffline: (value) => { offline = value; },
    close: () => Promise.all(servers.map((server) => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }))),
  };
}
