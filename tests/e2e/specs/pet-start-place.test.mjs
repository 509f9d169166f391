// A pet asleep at start (paused in mode 2) is shown on its saved place from the first moment it
// appears, not rising from below the screen to it: drawn by the shell's own window under a
// compositor, and by the page without one; at the program's start, and when the overlay's page
// starts again (watched there from its document's creation). The shell's pet window, shown after
// the overlay, is stacked under it.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { after, before, describe, it } from 'node:test';
import { earlierRun } from '../lib/earlierRun.mjs';
import { overlayAbovePet, petPlacesAfterReload, watchPetPlaces } from '../lib/overlayPet.mjs';
import { invoke, launch, makeUser, startDisplay } from '../lib/program.mjs';

const SPOT = { x: 700, y: 640 };

for (const native of [true, false]) {
  describe(`a pet asleep at start, drawn by ${native ? 'the shell' : 'the page'}`, () => {
    const ctx = {};
    let program = null;
    let compositor = null;

    before(async () => {
      ctx.display = await startDisplay();
      ctx.user = makeUser();
      if (native) compositor = spawn('xcompmgr', ['-n'], { env: { ...process.env, DISPLAY: ctx.display.display }, stdio: 'ignore' });
      await earlierRun(ctx.display.display, ctx.user, {
        words: [],
        calls: [
          ['set_pause', { paused: true }],
          ['save_pet_position', SPOT],
        ],
        settings: { petMode: 'mode2', hasOnboarded: true },
      });
    });
    after(async () => {
      await program?.stop();
      compositor?.kill('SIGTERM');
      ctx.user?.cleanup();
      ctx.display?.stop();
    });

    it('stands on its saved place from its first frame', async () => {
      const watch = watchPetPlaces(ctx.display.display);
      program = await launch(ctx.display.display, ctx.user, {}, { onSpawn: watch.onSpawn });
      const places = await watch.places();
      const seen = native ? places.native : places.page;
      assert.ok(seen.length >= 5, `only ${seen.length} samples of the pet`);
      assert.deepEqual([...new Set([...places.native, ...places.page].map(JSON.stringify))], [JSON.stringify(SPOT)]);
      if (native) assert.ok(await overlayAbovePet(ctx.display.display), 'the overlay stacked above the pet shown after it');
      else assert.deepEqual(places.native, [], 'no window of its own without a compositor');
      const overlay = await program.page('overlay');
      assert.equal(await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase), 'sleeping');
      const saved = (await invoke(overlay, 'get_pet_state')).value;
      assert.deepEqual({ x: saved.position_x, y: saved.position_y }, SPOT);
    });

    it('stands there from the first frame of an overlay page started again', async () => {
      const places = await petPlacesAfterReload(await program.page('overlay'));
      assert.ok(places.length >= 20, `only ${places.length} samples of the pet`);
      assert.deepEqual([...new Set(places.map(JSON.stringify))], [JSON.stringify(SPOT)]);
    });
  });
}
