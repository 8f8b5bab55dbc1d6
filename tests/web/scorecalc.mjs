// What the native scorecalc, built from the same tree (scripts/test-web builds it and names it in
// SCOREHELPER_SCORECALC), writes for a class table: the page's download must hold the same bytes.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const program = process.env.SCOREHELPER_SCORECALC ?? fileURLToPath(new URL('../../build-native-scorecalc/cli/scorecalc', import.meta.url));

// The bytes `scorecalc --table NAME --output OUT` writes for the table `bytes` saved as `name`, the
// form's target and ratio standing for --target and --ratio (an empty target is none), read with
// the decimal separator of the tests' browsers (en-US). `options` are more of its arguments.
export function scorecalcTable({ name, bytes, target, ratio, options = [] }) {
  if (!fs.existsSync(program)) throw new Error(`no ${program}: scripts/test-web builds it`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'scorehelper-scorecalc-'));
  try {
    const input = path.join(folder, name);
    const output = path.join(folder, 'out');
    fs.writeFileSync(input, bytes);
    const args = ['--table', input, '--output', output, `--ratio=${ratio}`, '--decimal-separator=.', ...options];
    if (target !== '') args.push(`--target=${target}`);
    try {
      execFileSync(program, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    } catch (error) {
      if (error.status !== 1) throw error;  // 1: a row has an error, which the table then says
    }
    return fs.readFileSync(output);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Why `scorecalc --table` refuses the table `bytes` saved as `name`: its message without the
// program's name, as the page's error box gives it before the closing period.
export function scorecalcRefusal({ name, bytes }) {
  if (!fs.existsSync(program)) throw new Error(`no ${program}: scripts/test-web builds it`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'scorehelper-scorecalc-'));
  try {
    fs.writeFileSync(path.join(folder, name), bytes);
    // Named as the page names it: without a folder.
    execFileSync(program, ['--table', name, '--output', 'out'], { cwd: folder, stdio: 'pipe' });
  } catch (error) {
    if (error.status === 2) return error.stderr.toString('utf8').replace(/^scorecalc: /, '').replace(/\n$/, '');
    throw error;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  throw new Error(`scorecalc --table computed ${name}`);
}
