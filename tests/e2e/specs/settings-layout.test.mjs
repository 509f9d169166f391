// The settings window as the shipped engine draws it: every rule of the style sheets understood, every
// main page inside the window at the default size, the wide layouts at the largest size, with a
// screenshot of each page in both languages at both sizes.
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { before, describe, it } from 'node:test';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { openPage, resizeSettings } from '../lib/settingsWindow.mjs';
import { loadedRuleTree, ruleDifferences, ruleTree } from '../lib/styleSheets.mjs';

const artifacts = resolve(import.meta.dirname, '../artifacts');
const shipped = resolve(import.meta.dirname, '../../../ui/dist/assets');
// The default size, and the largest the window allows.
const SIZES = [
  { name: '900x620', width: 900, height: 620 },
  { name: '1280x900', width: 1280, height: 900 },
];

/** The places a user reaches from the sidebar and the account menu, each with how to get there. */
const PLACES = [
  { name: 'pet', open: (s) => openPage(s, 'pet') },
  { name: 'vocab-decks', open: (s) => openPage(s, 'vocab') },
  { name: 'vocab-words', open: openWordTable },
  { name: 'vocab-learning', open: (s) => openSubtab(s, 'vocab', 1) },
  { name: 'vocab-mastered', open: (s) => openSubtab(s, 'vocab', 2) },
  { name: 'quiz', open: (s) => openPage(s, 'quiz') },
  { name: 'progress-stats', open: (s) => openSubtab(s, 'progress', 0) },
  { name: 'progress-achievements', open: (s) => openSubtab(s, 'progress', 1) },
  { name: 'account', open: (s) => openPage(s, 'account') },
  { name: 'general', open: (s) => openPage(s, 'general') },
  { name: 'support', open: (s) => openPage(s, 'support') },
];

async function openSubtab(settings, page, index) {
  await openPage(settings, page);
  const tabs = await settings.waitForSelector('.settings-main [role="tablist"] [role="tab"]');
  await tabs.evaluate((first, i) => first.parentElement.querySelectorAll('[role="tab"]')[i].click(), index);
}

async function openWordTable(settings) {
  await openPage(settings, 'vocab');
  await settings.$eval('.vocab-manager__crumbs .link-button', (link) => link.click()).catch(() => undefined);
  const header = await settings.waitForSelector('[data-deck-group="oxford"] .deck-section__header');
  if ((await header.evaluate((button) => button.getAttribute('aria-expanded'))) === 'false') await header.evaluate((b) => b.click());
  const view = await settings.waitForSelector('[data-deck-group="oxford"] .deck-row__view');
  await view.evaluate((button) => button.click());
  await settings.waitForSelector('.word-table__table', { timeout: 20000 });
}

/** Elements of the window that reach past its right edge, and how far the page scrolls sideways. */
const overflow = (settings) =>
  settings.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const main = document.querySelector('.settings-main');
    const outside = [...document.querySelectorAll('.settings-window *')]
      .filter((element) => {
        const box = element.getBoundingClientRect();
        return box.width > 0 && box.height > 0 && box.right > width + 1 && getComputedStyle(element).visibility !== 'hidden';
      })
      .map((element) => `${element.tagName.toLowerCase()}.${String(element.className).split(' ')[0]}`);
    return {
      sideways: Math.max(document.scrollingElement.scrollWidth - width, main.scrollWidth - main.clientWidth),
      outside: [...new Set(outside)].slice(0, 8),
    };
  });

const columns = (settings, selector) =>
  settings.$eval(selector, (element) => getComputedStyle(element).gridTemplateColumns.split(' ').length);

describe('settings window layouts', () => {
  const context = useProgram();
  let settings;
  const resize = (size) => resizeSettings(settings, context.display.display, size);

  before(async () => {
    mkdirSync(artifacts, { recursive: true });
    settings = await context.program.page('settings');
    await settings.evaluate(() => {
      const saved = JSON.parse(localStorage.getItem('talmo-settings') ?? '{"state":{},"version":0}');
      saved.state.hasOnboarded = true;
      localStorage.setItem('talmo-settings', JSON.stringify(saved));
    });
    await settings.reload();
    await settings.waitForSelector('.sidebar');
  });

  it('knows every rule of the shipped style sheets', async () => {
    const sheets = readdirSync(shipped).filter((name) => name.endsWith('.css'));
    assert.ok(sheets.length > 0, `no style sheet in ${shipped}`);
    for (const name of sheets) {
      const loaded = await settings.evaluate(loadedRuleTree, name);
      assert.ok(loaded, `${name} is not loaded by the settings window`);
      const source = ruleTree(readFileSync(join(shipped, name), 'utf8'));
      assert.ok(source.some((rule) => rule.rules), `${name} has no media rule to check`);
      assert.deepEqual(ruleDifferences(source, loaded, name), []);
    }
  });

  for (const size of SIZES) {
    it(`draws every main page inside the window at ${size.name}, in both languages`, async () => {
      await resize(size);
      for (const language of ['vi', 'en']) {
        await settings.evaluate((lang) => window.__TALMO_SHELL__.emit('app://language-changed', { language: lang }), language);
        await waitFor(async () => (await settings.evaluate(() => document.documentElement.lang)) === language, { what: language });
        for (const place of PLACES) {
          await place.open(settings);
          await new Promise((done) => setTimeout(done, 500));
          await settings.screenshot({ path: join(artifacts, `layout-${place.name}-${language}-${size.name}.png`) });
          if (size.width === 900) {
            const { sideways, outside } = await overflow(settings);
            assert.deepEqual({ place: place.name, sideways, outside }, { place: place.name, sideways: 0, outside: [] });
          }
        }
      }
    });
  }

  // The signed-out screens on the account page and, when the service demands an account, over the
  // whole window: the gradient behind them reaches the window's bottom edge and nothing scrolls for
  // it. This run names no Google client identifier, so Google is not offered. (1280x900 is the
  // largest size the window allows.)
  it('spreads the signed-out background to the bottom of the window at both sizes, without Google', async () => {
    const reach = () =>
      settings.evaluate(() => {
        const layout = document.querySelector('.auth-layout');
        const box = layout.getBoundingClientRect();
        const scroller = layout.closest('.settings-main') ?? document.scrollingElement;
        return {
          top: Math.round(box.top),
          bottom: Math.round(box.bottom),
          window: innerHeight,
          scrolls: scroller.scrollHeight - scroller.clientHeight,
          google: document.querySelector('[data-testid="oauth-google"]') !== null,
        };
      });
    assert.deepEqual(await invoke(settings, 'is_google_sign_in_enabled'), { ok: true, value: false });
    for (const gate of [false, true]) {
      await settings.evaluate((required) => localStorage.setItem('talmo-auth-required', required ? '1' : '0'), gate);
      await settings.reload();
      if (!gate) await openPage(settings, 'account');
      await settings.waitForSelector('.auth-layout input[type="email"]');
      for (const screen of ['login', 'register']) {
        if (screen === 'register') await settings.evaluate(() => document.querySelector('.auth-links button').click());
        for (const size of SIZES) {
          await resize(size);
          await new Promise((done) => setTimeout(done, 300));
          const where = `${screen} on the ${gate ? 'sign-in gate' : 'account page'} at ${size.name}`;
          await settings.screenshot({ path: join(artifacts, `layout-signed-out-${screen}-${gate ? 'gate' : 'page'}-${size.name}.png`) });
          const { window: height, ...seen } = await reach();
          assert.deepEqual({ where, ...seen }, { where, top: 0, bottom: height, scrolls: 0, google: false });
        }
      }
    }
    await settings.evaluate(() => localStorage.setItem('talmo-auth-required', '0'));
    await settings.reload();
    await settings.waitForSelector('.sidebar');
  });

  it('hides the narrow columns of the word table at 900 and shows the wide layouts at 1280', async () => {
    await resize(SIZES[0]);
    await openWordTable(settings);
    assert.equal(await settings.$eval('.word-table__table th.word-row__narrow', (cell) => getComputedStyle(cell).display), 'none');
    await resize(SIZES[1]);
    assert.notEqual(await settings.$eval('.word-table__table th.word-row__narrow', (cell) => getComputedStyle(cell).display), 'none');
    await openPage(settings, 'pet');
    await waitFor(() => settings.$('.dashboard-grid'), { what: 'the dashboard' });
    assert.equal(await columns(settings, '.dashboard-grid'), 2);
    await openSubtab(settings, 'progress', 1);
    await waitFor(() => settings.$('.badge-grid'), { what: 'the badges' });
    assert.equal(await columns(settings, '.badge-grid'), 4);
  });
});
