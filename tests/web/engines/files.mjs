// Files an engine hands to the page or takes from it: those the user picks, and the downloads the
// browser saved.
import fs from 'node:fs';
import path from 'node:path';

// Writes each { name, bytes } into `folder`; their paths.
export function writeFiles(folder, files) {
  return files.map(({ name, bytes }) => {
    const file = path.join(folder, name);
    fs.writeFileSync(file, bytes);
    return file;
  });
}

// The files the browser has saved into `folder`, by name, as { name, bytes }. Chromium writes a
// download as NAME.crdownload and Firefox as NAME.part beside an empty NAME, each renamed at the
// end: while either is there, none counts, nor does an empty file. WebKit writes into NAME
// itself, so a file may still be growing: a test compares sizes with what the page offered.
export function savedDownloads(folder) {
  if (!fs.existsSync(folder)) return [];
  const names = fs.readdirSync(folder).sort();
  if (names.some((name) => /\.(crdownload|part)$/.test(name))) return [];
  return names.map((name) => ({ name, bytes: fs.readFileSync(path.join(folder, name)) }))
    .filter(({ bytes }) => bytes.length > 0);
}
