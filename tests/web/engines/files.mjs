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

// The files the browser has finished saving into `folder`, by name, as { name, bytes }. Browsers
// write a download as NAME.crdownload (Chromium), NAME.part (Firefox, beside an empty NAME that
// holds the name) or NAME.wkdownload (WebKit) and rename it at the end: while any is there, none
// counts as finished, nor does an empty file.
export function finishedDownloads(folder) {
  if (!fs.existsSync(folder)) return [];
  const names = fs.readdirSync(folder).sort();
  if (names.some((name) => /\.(crdownload|part|wkdownload)$/.test(name))) return [];
  return names.map((name) => ({ name, bytes: fs.readFileSync(path.join(folder, name)) }))
    .filter(({ bytes }) => bytes.length > 0);
}
