// Writes the page's small scripts into index.html itself, in place of <script src="FILE">, and
// allows each by its hash in the page's content security policy (which forbids any other
// inline script). They run then as the head is read, without a request of their own: on a slow
// line each request waits its turn for the line and delays the form. The files themselves go.
// Usage: node forms/web/inline_scripts.mjs DIST_WEB FILE...
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [root, ...files] = process.argv.slice(2);
const index = path.join(root, 'index.html');
let html = fs.readFileSync(index, 'utf8');
const hashes = [];
for (const file of files) {
  const tag = `<script src="${file}"></script>`;
  if (!html.includes(tag)) throw new Error(`inline_scripts: ${index} has no ${tag}`);
  const source = fs.readFileSync(path.join(root, file), 'utf8');
  if (/<\/script/i.test(source)) throw new Error(`inline_scripts: ${file} would end its own element`);
  html = html.replace(tag, () => `<script>${source}</script>`);
  hashes.push(`'sha256-${crypto.createHash('sha256').update(source, 'utf8').digest('base64')}'`);
  fs.rmSync(path.join(root, file));
}
const policy = /(<meta http-equiv="Content-Security-Policy" content="[^"]*script-src 'self')/;
if (!policy.test(html)) throw new Error(`inline_scripts: ${index} has no policy with script-src 'self'`);
html = html.replace(policy, (match) => `${match} ${hashes.join(' ')}`);
fs.writeFileSync(index, html);
