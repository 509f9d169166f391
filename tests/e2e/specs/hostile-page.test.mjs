// What a page writes or asks for is untrusted: console lines cannot forge or flood the log, and
// the asset protocol never serves a file outside the audio cache, even while folders are swapped.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, readdirSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { Worker } from 'node:worker_threads';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';

const identifier = 'app.talmo.desktop';
// 1x1 and 2x2 PNG images: their width tells which file was served.
const insidePng = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC';
const outsidePng =
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==';

describe('a hostile page', () => {
  const context = useProgram({ TALMO_LOG: 'talmo=debug' });
  const logText = () => {
    const folder = join(context.user.home, 'Library', 'Application Support', identifier, 'logs');
    return readdirSync(folder).map((name) => readFileSync(join(folder, name), 'utf8')).join('');
  };

  it('logs the start-up probe once per window, as a debug line', async () => {
    // Each page's later line marks the point by which its start-up probe has been written.
    for (const label of ['overlay', 'settings']) {
      await invoke(await context.program.page(label), 'log_frontend', { message: `marker ${label}` });
    }
    await waitFor(() => logText().includes('marker overlay') && logText().includes('marker settings'), {
      what: 'the markers',
    });
    const probes = logText()
      .split('\n')
      .filter((line) => line.includes('index.html inline script ran'));
    assert.deepEqual(
      probes.map((line) => line.match(/ (\w+) talmo_lib::webview: \[(\w+)\]/).slice(1)).sort(),
      [['debug', 'overlay'], ['debug', 'settings']],
    );
  });

  it('cannot forge a log line through the console', async () => {
    const settings = await context.program.page('settings');
    await settings.evaluate(() =>
      console.error('x\n2026-01-01T00:00:00.000000Z error talmo_lib: FORGED\u2028\x1b[31m' + 'y'.repeat(10000)),
    );
    await waitFor(() => logText().includes('FORGED'), { what: 'the console line' });
    const lines = logText().split('\n').filter((line) => line.includes('FORGED'));
    assert.equal(lines.length, 1);
    assert.match(lines[0], / warning talmo_lib::webview: \[settings\] x\\n2026-01-01T00:00:00\.000000Z error talmo_lib: FORGED\\u\{2028\}\\u\{001B\}\[31my+…\[cut\] \(/);
    assert.ok(lines[0].length < 4500);
  });

  it('cannot flood the log: lines over the rate become one summary line', async () => {
    const settings = await context.program.page('settings');
    await settings.evaluate(() => {
      for (let i = 0; i < 2000; i++) console.error(`FLOOD-${i}`);
    });
    await waitFor(
      async () => {
        await settings.evaluate(() => console.error('after the flood'));
        return /dropped \d+ lines from pages: more than 50 a second/.test(logText());
      },
      { intervalMs: 300, what: 'the summary line' },
    );
    const flood = logText().split('\n').filter((line) => line.includes('FLOOD-'));
    assert.ok(flood.length <= 100, `${flood.length} flood lines written`);
  });

  it('never serves an outside file while a cache folder is swapped for a link', async () => {
    const audio = join(context.user.dataHome, identifier, 'audio');
    const outside = join(context.user.root, 'outside');
    mkdirSync(join(audio, 'real'), { recursive: true });
    mkdirSync(outside, { recursive: true });
    writeFileSync(join(audio, 'real', 'a.png'), Buffer.from(insidePng, 'base64'));
    writeFileSync(join(outside, 'a.png'), Buffer.from(outsidePng, 'base64'));
    symlinkSync(outside, join(audio, 'link'));
    const swapper = new Worker(
      `const { renameSync } = require('node:fs');
       const { join } = require('node:path');
       const { workerData: audio, parentPort } = require('node:worker_threads');
       let stop = false;
       parentPort.on('message', () => (stop = true));
       (function loop() {
         for (let i = 0; i < 200; i++) {
           renameSync(join(audio, 'real'), join(audio, 'v3'));
           renameSync(join(audio, 'v3'), join(audio, 'real'));
           renameSync(join(audio, 'link'), join(audio, 'v3'));
           renameSync(join(audio, 'v3'), join(audio, 'link'));
         }
         if (!stop) setImmediate(loop);
         else parentPort.close();
       })();`,
      { eval: true, workerData: audio },
    );
    try {
      const overlay = await context.program.page('overlay');
      const widths = await overlay.evaluate(async (url) => {
        const counts = { inside: 0, outside: 0, failed: 0 };
        for (let batch = 0; batch < 40; batch++) {
          await Promise.all(
            Array.from({ length: 50 }, (_, i) =>
              new Promise((done) => {
                const image = new Image();
                image.onload = () => {
                  counts[image.naturalWidth === 1 ? 'inside' : 'outside']++;
                  done();
                };
                image.onerror = () => {
                  counts.failed++;
                  done();
                };
                image.src = `${url}?${batch}-${i}`;
              }),
            ),
          );
        }
        return counts;
      }, `asset://localhost${join(audio, 'v3', 'a.png')}`);
      assert.equal(widths.outside, 0, JSON.stringify(widths));
      assert.ok(widths.inside > 0, JSON.stringify(widths));
    } finally {
      swapper.postMessage('stop');
      await new Promise((done) => swapper.once('exit', done));
    }
  });
});
