// The overlay's quiz on a 3840x2160 screen at twice the scale with a compositor, where each frame of
// the overlay covers 33 MB of pixels: opened from the pet and the new-word picker with real clicks,
// it leaves the program answering commands within a second and takes an answer, and at rest it runs
// no endless animation (which would repaint the whole screen without end).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { clickInOverlay, deviceRatio } from '../lib/overlayPet.mjs';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { openQuizFromPet, QUIZ_OPTION } from '../lib/quizFromPet.mjs';

/**
 * How long, in ms, a command from the overlay takes to come back through the DevTools protocol; a
 * program that does not answer within `limitMs` is not waited for longer.
 */
async function commandRoundTrip(overlay, limitMs = 5000) {
  const started = Date.now();
  const reply = await Promise.race([invoke(overlay, 'get_device_id'), sleep(limitMs).then(() => null)]);
  if (reply === null) return Infinity;
  assert.equal(reply.ok, true, JSON.stringify(reply));
  return Date.now() - started;
}

/** The running animations that never end, by their element's class. */
const endlessAnimations = () =>
  document
    .getAnimations()
    .filter((animation) => animation.playState === 'running' && animation.effect?.getTiming().iterations === Infinity)
    .map((animation) => animation.effect.target?.className ?? '?');

describe('the quiz on a 3840x2160 screen at twice the scale', () => {
  const context = useProgram(
    { QT_SCALE_FACTOR: '2' },
    {
      screen: '3840x2160',
      beforeLaunch: (ctx) => {
        const compositor = spawn('xcompmgr', ['-n'], { env: { ...process.env, DISPLAY: ctx.display.display }, stdio: 'ignore' });
        ctx.afterStop = () => compositor.kill('SIGTERM');
      },
    },
  );

  it('opens from the pet and the picker, answers commands within a second while it shows, and takes an answer', { timeout: 240000 }, async () => {
    const overlay = await context.program.page('overlay');
    assert.equal(await deviceRatio(overlay), 2);
    await openQuizFromPet(context.display.display, context.program);

    // Spread over the quiz's first seconds: its opening, its current dot's pulses, and at rest.
    const trips = [];
    for (let round = 0; round < 8 && trips.at(-1) !== Infinity; round++) {
      trips.push(await commandRoundTrip(overlay));
      await sleep(500);
    }
    assert.ok(
      trips.every((ms) => ms < 1000),
      `every command answered within a second: ${trips.join(', ')} ms`,
    );

    // A right first pick goes straight to the answer's result, and a graded option may be replaced
    // before a poll sees it: note either as it comes.
    await overlay.evaluate(() => {
      window.__graded = false;
      const graded = ['.mcq-card__option--correct', '.mcq-card__option--wrong', '.answer-result__badge'].map((each) => `.quiz--modal ${each}`).join(', ');
      new MutationObserver(() => {
        window.__graded ||= document.querySelector(graded) !== null;
      }).observe(document.body, { subtree: true, childList: true, attributes: true });
    });
    await clickInOverlay(
      context.display.display,
      overlay,
      QUIZ_OPTION,
      () => window.__graded,
      'the clicked option graded',
    );
  });

  it('runs no endless animation while the quiz waits for an answer', { timeout: 60000 }, async () => {
    const overlay = await context.program.page('overlay');
    await waitFor(() => overlay.$('.quiz--modal .session-dots__dot--current'), { what: 'the quiz with its current dot' });
    assert.deepEqual(await overlay.evaluate(endlessAnimations), []);
  });
});
