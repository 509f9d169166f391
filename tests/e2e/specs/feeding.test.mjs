// The pet's pause from the tray and the settings window, and a new-word feeding session answered
// over the bridge of the real program.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { invoke, startTray, useProgram, waitFor, xrun } from '../lib/program.mjs';

/** Starts recording the payloads of `event` that `page` hears into window.__heard[event]. */
const record = (page, event) =>
  page.evaluate((name) => {
    window.__heard ??= {};
    window.__heard[name] = [];
    window.__TALMO_SHELL__.listen(name, (event) => window.__heard[name].push(event.payload));
  }, event);
const heard = (page, event) => page.evaluate((name) => window.__heard[name], event);

describe('feeding and pause', () => {
  const context = useProgram({}, { beforeLaunch: startTray });

  it('pauses from the tray and resumes from the settings window, telling both windows', async () => {
    const settings = await context.program.page('settings');
    const overlay = await context.program.page('overlay');
    for (const page of [settings, overlay]) await record(page, 'app://pause-changed');

    const xdotool = (...args) => xrun(context.display.display, 'xdotool', args);
    await xdotool('mousemove', '12', '16', 'click', '1');
    await sleep(500);
    await xdotool('key', 'Down', 'Down', 'Return');
    for (const page of [settings, overlay]) {
      const [paused] = await waitFor(async () => {
        const payloads = await heard(page, 'app://pause-changed');
        return payloads.length > 0 ? payloads : null;
      }, { what: 'the pause event' });
      assert.deepEqual(Object.keys(paused), ['is_paused', 'paused_at_ms', 'pause_duration_ms']);
      assert.equal(paused.is_paused, true);
      assert.equal(paused.pause_duration_ms, null);
    }
    assert.equal((await invoke(settings, 'get_pet_state')).value.is_paused, true);

    assert.deepEqual(await invoke(settings, 'set_pause', { paused: false }), { ok: true, value: null });
    for (const page of [settings, overlay]) {
      const resumed = await waitFor(async () => (await heard(page, 'app://pause-changed'))[1], {
        what: 'the resume event',
      });
      assert.equal(resumed.is_paused, false);
      assert.equal(resumed.paused_at_ms, null);
      assert.ok(resumed.pause_duration_ms >= 0, JSON.stringify(resumed));
    }
    const refused = await invoke(settings, 'set_pause', { paused: 'yes' });
    assert.equal(refused.ok, false);
    assert.equal((await invoke(settings, 'get_pet_state')).value.is_paused, false);
  });

  it('enrols new words, builds their session and answers each item once', async () => {
    const settings = await context.program.page('settings');
    const offered = await invoke(settings, 'get_unlearned_words', { count: 2, excludeIds: [] });
    assert.equal(offered.ok, true, JSON.stringify(offered));
    assert.equal(offered.value.length, 2);
    const ids = offered.value.map((card) => card.card_id);
    assert.deepEqual(await invoke(settings, 'get_unlearned_words', { count: -5, excludeIds: [] }), {
      ok: true,
      value: [],
    });

    assert.deepEqual(await invoke(settings, 'enroll_words_for_learning', { cardIds: ids }), { ok: true, value: null });
    assert.deepEqual(await invoke(settings, 'enroll_words_for_learning', { cardIds: [987654321] }), {
      ok: false,
      error: { code: 'CardNotFound', message: 'Card not found: 987654321' },
    });
    const session = await invoke(settings, 'build_new_word_session', { cardIds: ids });
    assert.equal(session.ok, true, JSON.stringify(session));
    assert.equal(session.value.type, 'due_review');
    assert.deepEqual(session.value.cards.map((card) => card.card_id), ids);

    const [first, last] = session.value.cards.map((card) => card.session_item_id);
    const answer = await invoke(settings, 'submit_feeding_review', { sessionItemId: first, rating: 3, elapsedMs: 1800 });
    assert.equal(answer.ok, true, JSON.stringify(answer));
    assert.equal(answer.value.duplicate, false);
    assert.equal(answer.value.completed, false);
    const again = await invoke(settings, 'submit_feeding_review', { sessionItemId: first, rating: 1, elapsedMs: null });
    assert.equal(again.value.duplicate, true);
    assert.equal(again.value.reward_xp, answer.value.reward_xp);
    const done = await invoke(settings, 'submit_feeding_review', { sessionItemId: last, rating: 4, elapsedMs: null });
    assert.equal(done.value.completed, true, JSON.stringify(done));

    for (const args of [
      { sessionItemId: last, rating: 300, elapsedMs: null },
      { sessionItemId: 'x', rating: 3, elapsedMs: null },
      { sessionItemId: last, rating: 3, elapsedMs: 'soon' },
    ]) {
      assert.equal((await invoke(settings, 'submit_feeding_review', args)).ok, false, JSON.stringify(args));
    }
    const trigger = 'ăn đi 🍙'.repeat(2000);
    const resolved = await invoke(settings, 'resolve_feeding_session', { triggerSource: trigger });
    assert.equal(resolved.ok, true, JSON.stringify(resolved).slice(0, 300));
  });
});
