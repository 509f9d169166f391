import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';

describe('commands through the real program', () => {
  const context = useProgram();

  it('adds a word to a new deck, reviews it, and answers failures as error records', async () => {
    const settings = await context.program.page('settings');
    const deck = await invoke(settings, 'create_deck', { name: 'Trip words' });
    assert.equal(deck.ok, true, JSON.stringify(deck));
    const card = await invoke(settings, 'add_vocab', { deckId: deck.value.id, word: '  harbour ', meaning: 'bến cảng' });
    assert.equal(card.ok, true, JSON.stringify(card));
    assert.equal(card.value.word, 'harbour');

    const listed = await invoke(settings, 'list_all_vocab');
    assert.ok(listed.value.some((c) => c.id === card.value.id));

    const review = await invoke(settings, 'submit_review', { cardId: card.value.id, rating: 3 });
    assert.equal(review.ok, true, JSON.stringify(review));
    assert.deepEqual(Object.keys(review.value.pet_state), ['hunger_level', 'exp', 'level', 'position_x', 'position_y', 'is_paused', 'no_card_reason']);

    assert.deepEqual(await invoke(settings, 'submit_review', { cardId: 987654, rating: 3 }), {
      ok: false,
      error: { code: 'CardNotFound', message: 'Card not found: 987654' },
    });
    assert.deepEqual(await invoke(settings, 'submit_review', { cardId: card.value.id, rating: 7 }), {
      ok: false,
      error: { code: 'InvalidRating', message: 'Invalid rating: expected 1-4, got 7' },
    });
    assert.deepEqual(await invoke(settings, 'add_vocab', { deckId: deck.value.id, word: 'harbour', meaning: 'x' }), {
      ok: false,
      error: { code: 'DuplicateWord', message: 'duplicate word: harbour' },
    });
  });

  it('gives the memory of a whole-list reply back once it is sent', async () => {
    const settings = await context.program.page('settings');
    const anonymousMiB = () =>
      Number(/^Pss_Anon:\s+(\d+)/m.exec(readFileSync(`/proc/${context.program.child.pid}/smaps_rollup`, 'utf8'))[1]) / 1024;
    await invoke(settings, 'list_all_vocab'); // fills the caches a first read fills
    const before = anonymousMiB();
    for (let read = 0; read < 3; read++) assert.ok((await invoke(settings, 'list_all_vocab')).value.length > 10000);
    // Each read of the ~14,000 built-in cards passes ~30 MiB of copies through the program.
    await waitFor(() => anonymousMiB() - before < 15, { timeoutMs: 5000, what: 'the freed copies to leave memory' });
  });

  it('offers no update without a configured key and refuses an install before a check', async () => {
    const settings = await context.program.page('settings');
    assert.deepEqual(await invoke(settings, 'check_for_update'), {
      ok: false,
      error: { code: 'UpdateError', message: 'Update error: updates are not set up in this build' },
    });
    assert.deepEqual(await invoke(settings, 'install_update'), {
      ok: false,
      error: { code: 'UpdateError', message: 'Update error: No pending update — call check_for_update first' },
    });
  });
});
