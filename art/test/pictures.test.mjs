// The committed SVG sources are what the picture generator makes today.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pictures } from '../pictures.mjs';

test('every picture source is up to date', () => {
  const stale = pictures()
    .filter(({ source, svg }) => readFileSync(join(import.meta.dirname, '../svg', source), 'utf8') !== svg)
    .map(({ source }) => source);
  assert.deepEqual(stale, [], 'run npm run build in art/');
});
