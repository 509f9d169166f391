// A word is taught first in its everyday sense: the workplace verbs TOEIC needs (book a room, call
// a client) stand in the band beside the nouns, and a word whose source level gives only a rare
// sense leads with the common one. Run: node --test data/test/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const dataDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const read = (path) => JSON.parse(readFileSync(join(dataDir, path), 'utf8'));
const decks = {
  cefr: read('oxford.json').map((e) => ({ ...e, pos: e.type, group: e.cefr })),
  toeic: read('toeic_bands.json').map((e) => ({ ...e, group: String(e.band) })),
};
const posOf = (e) => (e.pos ?? '').split(', ');
const cardsOf = (deck, group, word) => decks[deck].filter((e) => e.group === group
  && (e.word === word || e.word.startsWith(`${word} (`)));

test('TOEIC 400 teaches the workplace verbs of its everyday nouns', () => {
  const verbs = ['book', 'call', 'check', 'drive', 'move', 'need', 'order', 'plan', 'sign', 'try'];
  for (const word of verbs) {
    const verb = cardsOf('toeic', '400', word).find((e) => posOf(e).includes('verb'));
    assert.ok(verb, `${word}: no verb card in TOEIC 400`);
    assert.ok(verb.example && verb.example_vi, `${word}: the verb card has no example`);
  }
});

test('a word leads with its common sense', () => {
  const cases = [
    ['cefr', 'b2', 'bombard', 'verb', /^dồn dập/],
    ['cefr', 'b1', 'slight', 'adjective', /^nhẹ/],
    ['cefr', 'b1', 'soil', 'noun', /^đất/],
    ['cefr', 'b1', 'thirst', 'noun', /^cơn khát/],
    ['cefr', 'b1', 'counter', 'noun', /^quầy/],
    ['toeic', '600', 'slight', 'adjective', /^nhẹ/],
    ['toeic', '600', 'soil', 'noun', /^đất/],
    ['toeic', '700', 'thirst', 'noun', /^cơn khát/],
    ['toeic', '700', 'counter', 'noun', /^quầy/],
  ];
  for (const [deck, group, word, pos, meaning] of cases) {
    const [card] = cardsOf(deck, group, word).filter((e) => e.word === word);
    assert.ok(card, `${deck} ${group}: no card of ${word}`);
    assert.equal(posOf(card)[0], pos, `${deck} ${group} ${word}: leads with ${card.pos}`);
    assert.match(card.meaning_vi, meaning, `${deck} ${group} ${word}: meaning ${card.meaning_vi}`);
  }
});

// A level's row that gives only the rarer sense of an everyday word keeps that sense too, on a card
// of its own after the everyday one: B1 counter is the shop counter, then the verb, to counter an offer.
test('a rarer sense stands on its own card after the common one', () => {
  for (const [deck, group] of [['cefr', 'b1'], ['toeic', '700']]) {
    const cards = cardsOf(deck, group, 'counter');
    const noun = cards.findIndex((e) => e.word === 'counter' && posOf(e).join() === 'noun');
    const verb = cards.findIndex((e) => e.word === 'counter (v)' && posOf(e).join() === 'verb');
    assert.ok(noun >= 0 && verb > noun, `${deck} ${group}: ${cards.map((e) => `${e.word} ${e.pos}`).join('; ')}`);
    assert.match(cards[verb].meaning_vi, /^phản bác/);
    assert.ok(cards[verb].example && cards[verb].example_vi);
  }
});
