// The README's JavaScript blocks, run as a reader would run them: each a
// program of its own beside the package installed as node_modules/kvpropst,
// its output compared with the text block after "<!-- js output -->".
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { PACKAGE, source } from './support.mjs';

const MARK = /^<!-- test: skip js\/test\/readme\.test\.mjs runs this block/;

// [line, code, expected output or null] of each block the README hands here.
function blocks() {
  const lines = readFileSync(path.join(source(), 'README.md'), 'utf8').split('\n');
  const found = [];
  for (let k = 0; k < lines.length; ++k) {
    if (!MARK.test(lines[k]) || lines[k + 1] !== '```js') continue;
    const end = lines.indexOf('```', k + 2);
    let output = null;
    let after = end + 1;
    while (after < lines.length && !lines[after].startsWith('```') && lines[after] !== '<!-- js output -->') ++after;
    if (lines[after] === '<!-- js output -->') {
      const stop = lines.indexOf('```', after + 2);
      output = `${lines.slice(after + 2, stop).join('\n')}\n`;
    }
    found.push([k + 2, `${lines.slice(k + 2, end).join('\n')}\n`, output]);
    k = end;
  }
  return found;
}

const found = blocks();

test('the README has its JavaScript blocks', () => {
  assert.ok(found.length >= 1 && found.every(([, , output]) => output !== null));
});

for (const [line, code, output] of found) {
  test(`README.md line ${line}`, () => {
    const work = mkdtempSync(path.join(tmpdir(), 'kvpropst-readme-'));
    try {
      mkdirSync(path.join(work, 'node_modules'));
      symlinkSync(PACKAGE, path.join(work, 'node_modules', 'kvpropst'), 'dir');
      writeFileSync(path.join(work, 'package.json'), JSON.stringify({ type: 'module', private: true }));
      writeFileSync(path.join(work, 'example.js'), code);
      assert.equal(execFileSync(process.execPath, ['example.js'], { cwd: work, encoding: 'utf8' }), output);
    } finally {
      rmSync(work, { recursive: true, force: true });
    }
  });
}
