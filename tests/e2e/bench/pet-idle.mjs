// Idle CPU of the whole program with the pet asleep and with the pet wandering, beside the X
// server's and the compositor's, under Xvfb with xcompmgr, measured as a user leaves it: onboarding
// done, one word learned and new words put off for today (set, then the program restarted), the
// settings window closed. Asleep is the ordinary mode 2 pet in its corner, not paused: it looks for
// a due card every minute and finds none. Each round runs, on fresh displays, the native floor
// (bench/pet-native-floor.mjs, moving as often as the walking pet), the program drawing the pet
// natively ("after") and the program with its native layer switched off, the page drawing the pet
// ("before"); the medians of the rounds are printed with their spread. The DevTools client is detached while the CPU is measured.
//   node bench/pet-idle.mjs [seconds per phase, default 30] [rounds, default 3]
//   BENCH_CHROMIUM_FLAGS adds engine switches to try.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { median, startCompositor } from '../lib/bench.mjs';
import { cpuOf, formatCpu, nativeFloorRound } from './pet-native-floor.mjs';
import { invoke, launch, makeUser, startDisplay, waitFor, xrun } from '../lib/program.mjs';

const seconds = Number(process.argv[2] ?? 30);
const rounds = Number(process.argv[3] ?? 3);
const SETTLE_MS = 20000;

/** Whether some file under `folder` holds `text`: local storage reaches the disk in batches. */
const onDisk = (folder, text) =>
  readdirSync(folder, { recursive: true, withFileTypes: true }).some(
    (entry) => entry.isFile() && readFileSync(join(entry.parentPath ?? entry.path, entry.name)).includes(text),
  );

/**
 * Marks onboarding done in the settings store's saved copy, then reloads every web view so no
 * store still holding the old state writes it back.
 */
async function finishOnboarding(program, user) {
  await (await program.page('settings')).waitForSelector('.sidebar__pages'); // started and saved its own copy
  const pages = [await program.page('settings'), await program.page('overlay')];
  await pages[0].evaluate(() => {
    const saved = JSON.parse(localStorage.getItem('talmo-settings') ?? '{"state":{},"version":0}');
    saved.state.hasOnboarded = true;
    localStorage.setItem('talmo-settings', JSON.stringify(saved));
  });
  await Promise.all(pages.map((page) => page.reload()));
  // A stopped program writes no pending batch.
  await waitFor(() => onDisk(user.root, '"hasOnboarded":true'), { what: 'onboarding saved to disk' });
}

/** Learns one word for good (nothing due for days) and puts off today's new words, as "later" does. */
async function learnOneWordPutOffMore(program, user) {
  const settings = await program.page('settings');
  const offered = await invoke(settings, 'get_unlearned_words', { count: 1, excludeIds: [] });
  const cardId = offered.value[0].card_id;
  await invoke(settings, 'enroll_words_for_learning', { cardIds: [cardId] });
  const review = await invoke(settings, 'submit_review', { cardId, rating: 4 });
  if (!review.ok || review.value.scheduled_days < 1) throw new Error(`the word is due again soon: ${JSON.stringify(review)}`);
  const today = new Date().toISOString().slice(0, 10);
  await settings.evaluate((day) => localStorage.setItem('new_word_snoozed_until', day), today);
  await waitFor(() => onDisk(user.root, today), { what: 'new words put off on disk' });
}

/** Closes the settings window the way a window manager's close button does. */
async function closeSettingsWindow(display) {
  const ids = (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^Talmo$'])).split('\n').filter(Boolean);
  for (const id of ids) {
    const geometry = await xrun(display, 'xdotool', ['getwindowgeometry', '--shell', id]);
    if (geometry.includes('WIDTH=1920') && geometry.includes('HEIGHT=1080')) continue; // the overlay
    await xrun(display, 'python3', [join(import.meta.dirname, '../lib/close-window.py'), id]);
  }
}

const chromiumFlags = process.env.BENCH_CHROMIUM_FLAGS ? { QTWEBENGINE_CHROMIUM_FLAGS: `--disable-gpu ${process.env.BENCH_CHROMIUM_FLAGS}` } : {};

/** A user who has been through onboarding, for every round of one variant. */
async function onboardedUser(env) {
  const display = await startDisplay();
  const user = makeUser();
  try {
    const first = await launch(display.display, user, env);
    await finishOnboarding(first, user);
    await learnOneWordPutOffMore(first, user);
    await first.stop();
  } finally {
    display.stop();
  }
  return user;
}

const phase = (overlay) => overlay.evaluate(() => document.querySelector('[data-testid="pet"]')?.dataset.phase);
const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);

/** Percent of a core of the program, the X server and the compositor over `seconds`, no DevTools client attached. */
async function detachedCpu(program, display, compositor) {
  await program.browser.disconnect();
  const [cpu, xserver, xcompmgr] = await cpuOf([program.child.pid, display.pid, compositor.pid], seconds);
  program.browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${program.port}`, defaultViewport: null });
  return { program: cpu, xserver, compositor: xcompmgr };
}

/** Whether the page draws the pet's clip itself; the native layer answers in `data-native`. */
const pageDraws = (overlay) => overlay.evaluate(() => document.querySelector('.pet__body[data-native]') === null);

/** One round of the program on a fresh display: { asleep, wandering } as detachedCpu gives them. */
async function programRound(user, env) {
  const display = await startDisplay();
  const compositor = startCompositor(display.display);
  const program = await launch(display.display, user, env);
  try {
    const settings = await program.page('settings');
    await settings.waitForSelector('.sidebar__pages');
    const onboarded = () => JSON.parse(localStorage.getItem('talmo-settings')).state.hasOnboarded && !document.querySelector('.wizard');
    if (!(await settings.evaluate(onboarded))) throw new Error('onboarding shown again');
    await closeSettingsWindow(display.display);
    await waitFor(() => settings.evaluate(() => document.visibilityState === 'hidden'), { what: 'a hidden settings window' });

    const overlay = await program.page('overlay');
    // Asleep: a mode 2 pet back in its corner with nothing to carry, its sleeping clip looping. The
    // engine's own work after the walk home (collecting garbage, saving state) settles first.
    await emit(overlay, 'app://mode-changed', { mode: 'mode2' });
    await waitFor(async () => (await phase(overlay)) === 'sleeping', { what: 'a sleeping pet' });
    await sleep(SETTLE_MS);
    const drawsAsleep = await pageDraws(overlay);
    const asleep = await detachedCpu(program, display, compositor);
    const overlayNow = await program.page('overlay');
    if ((await phase(overlayNow)) !== 'sleeping') throw new Error('the pet woke while measured asleep');

    // Wandering: mode 1 keeps the pet out and walking.
    await emit(overlayNow, 'app://mode-changed', { mode: 'mode1' });
    await waitFor(async () => (await phase(overlayNow)) === 'wandering', { what: 'a wandering pet' });
    await sleep(SETTLE_MS);
    const drawsWandering = await pageDraws(overlayNow);
    const wandering = await detachedCpu(program, display, compositor);
    return { asleep, wandering, pageDraws: drawsAsleep || drawsWandering };
  } finally {
    await program.stop();
    compositor.kill('SIGTERM');
    display.stop();
  }
}

const summary = (results) => {
  const of = (key) => results.map((result) => result[key]);
  const spread = (values) => `${Math.min(...values).toFixed(2)}-${Math.max(...values).toFixed(2)}`;
  const medians = Object.fromEntries(['program', 'xserver', 'compositor'].map((key) => [key, median(of(key))]));
  return `${formatCpu(medians)}; program spread ${spread(of('program'))} %`;
};

const variants = {
  after: { ...chromiumFlags },
  before: { ...chromiumFlags, TALMO_NATIVE_PET: 'off' },
};
const users = {};
for (const [name, env] of Object.entries(variants)) users[name] = await onboardedUser(env);
const results = { floor: [], after: { asleep: [], wandering: [] }, before: { asleep: [], wandering: [] } };
try {
  for (let round = 1; round <= rounds; round++) {
    results.floor.push(await nativeFloorRound(seconds));
    console.log(`round ${round} native floor: ${formatCpu(results.floor.at(-1))}`);
    for (const [name, env] of Object.entries(variants)) {
      const { asleep, wandering, pageDraws } = await programRound(users[name], env);
      if ((name === 'after') === pageDraws) throw new Error(`${name}: the page ${pageDraws ? 'drew' : 'did not draw'} the pet`);
      results[name].asleep.push(asleep);
      results[name].wandering.push(wandering);
      console.log(`round ${round} ${name}: asleep ${formatCpu(asleep)}; wandering ${formatCpu(wandering)}`);
    }
  }
  console.log(`\nmedians of ${rounds} rounds x ${seconds} s, percent of a core (load ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}):`);
  console.log(`  native floor:           ${summary(results.floor)}`);
  for (const name of Object.keys(variants)) {
    console.log(`  ${name.padEnd(6)} asleep:         ${summary(results[name].asleep)}`);
    console.log(`  ${name.padEnd(6)} wandering:      ${summary(results[name].wandering)}`);
  }
  const ratio = median(results.after.wandering.map((r) => r.program)) / median(results.floor.map((r) => r.program));
  console.log(`  after wandering / native floor (program): ${ratio.toFixed(2)}`);
} finally {
  for (const user of Object.values(users)) user.cleanup();
}
