// Moving around the settings window the way a user does: the sidebar, or the account menu.
// Clicks go to the elements themselves, so a layer over the window (a wizard) does not catch them.
import { join } from 'node:path';
import { waitFor, xrun } from './program.mjs';

/** Opens a page by its id ("pet", "vocab", "general", ...) and waits until it is the current one. */
export async function openPage(settings, id) {
  const inSidebar = await settings.$(`.sidebar__pages [data-page="${id}"]`);
  if (inSidebar) {
    await inSidebar.evaluate((button) => button.click());
  } else {
    await settings.$eval('.account-menu__button', (button) => button.click());
    const item = await settings.waitForSelector(`.account-menu__item[data-page="${id}"]`);
    await item.evaluate((button) => button.click());
  }
  await waitFor(
    () =>
      settings.evaluate(
        (page) =>
          document.querySelector(`.sidebar__pages [data-page="${page}"][aria-current="page"]`) !== null ||
          document.querySelector('.account-menu__button.nav-row--active') !== null,
        id,
      ),
    { what: `page ${id}` },
  );
}

/** Clicks the first element under `selector` whose text contains `text`; fails when there is none. */
export async function clickText(page, selector, text) {
  await waitFor(
    () =>
      page.evaluate(
        (sel, wanted) => {
          const element = [...document.querySelectorAll(sel)].find((candidate) => candidate.textContent.includes(wanted));
          element?.click();
          return Boolean(element);
        },
        selector,
        text,
      ),
    { what: `${selector} with "${text}"` },
  );
}

/** Records, inside `page`, every payload of the named events that reaches that window. */
export async function recordEvents(page, names) {
  await page.evaluate((events) => {
    window.__heard = [];
    for (const name of events) window.__TALMO_SHELL__.listen(name, ({ event, payload }) => window.__heard.push({ event, payload }));
  }, names);
  return {
    heard: (name) => page.evaluate((event) => window.__heard.filter((entry) => entry.event === event).map((e) => e.payload), name),
  };
}

/** Sizes the settings window (every "Talmo" window but the full-screen overlay) and waits for the page to follow. */
export async function resizeSettings(settings, display, { width, height }) {
  const x = (...args) => xrun(display, 'xdotool', args);
  for (const id of (await x('search', '--name', '^Talmo$')).split('\n').filter(Boolean)) {
    if (!(await x('getwindowgeometry', id)).includes('1920x1080')) await x('windowsize', id, String(width), String(height));
  }
  await waitFor(async () => (await settings.evaluate(() => [innerWidth, innerHeight].join('x'))) === `${width}x${height}`, {
    what: `the window at ${width}x${height}`,
  });
}

/**
 * Closes the settings window as its close button does, and waits until its page is hidden; the
 * overlay, which covers the screen, stays.
 */
export async function closeSettingsWindow(display, settings) {
  const [width, height] = (await xrun(display, 'xdotool', ['getdisplaygeometry'])).trim().split(' ');
  for (const id of (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^Talmo$'])).split('\n').filter(Boolean)) {
    const geometry = await xrun(display, 'xdotool', ['getwindowgeometry', '--shell', id]);
    if (geometry.includes(`WIDTH=${width}\n`) && geometry.includes(`HEIGHT=${height}\n`)) continue;
    await xrun(display, 'python3', [join(import.meta.dirname, 'close-window.py'), id]);
  }
  await waitFor(() => settings.evaluate(() => document.visibilityState === 'hidden'), { what: 'the settings window closed' });
}

/** Opens the learner's own deck of words in the vocabulary page. */
export async function openMyWords(settings) {
  await openPage(settings, 'vocab');
  await settings.$eval('.vocab-manager__crumbs .link-button', (link) => link.click()).catch(() => undefined);
  const header = await settings.waitForSelector('[data-deck-group="mine"] .deck-section__header');
  if ((await header.evaluate((button) => button.getAttribute('aria-expanded'))) !== 'true') await header.evaluate((b) => b.click());
  await (await settings.waitForSelector('[data-deck-group="mine"] .deck-row__view')).evaluate((button) => button.click());
  await settings.waitForSelector('.word-table');
}
