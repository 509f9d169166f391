// Where a warm start's time goes: for each run, from process start, when DevTools answers, when
// each page had its document's response and finished parsing, and when each page was seen holding
// its main[data-role] element (what the side-by-side comparison waits for). With BENCH_TRACE set,
// the first measured run also records a Chrome trace from the DevTools connection on and prints
// the longest tasks of each page's main thread (times from the connection) and the page's
// synchronous font requests, the cost the first layout of the settings page is made of. Under Xvfb
// with xcompmgr; the first run only makes the user's files and is not printed.
//   node bench/start-timeline.mjs [runs, default 5]
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { startCompositor, startTrace, stopProgram } from '../lib/bench.mjs';
import { freePort, makeUser, programEnv, programPath, startDisplay } from '../lib/program.mjs';

const runs = Number(process.argv[2] ?? 5);
const TRACE_CATEGORIES = ['toplevel', 'devtools.timeline', 'v8.execute', 'blink', 'fonts', 'loading'];
const TASKS = ['RunTask', 'ThreadControllerImpl::RunTask'];
const FONT_REQUESTS = ['WebSandboxSupportLinux::GetWebFontRenderStyleForStrike', 'FontServiceThread::MatchFamilyName'];

function summariseTrace(events) {
  const threadNames = new Map();
  for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') threadNames.set(`${e.pid}:${e.tid}`, e.args.name);
  const start = Math.min(...events.filter((e) => e.ts).map((e) => e.ts));
  const renderers = new Map();
  const onPageThread = events.filter((e) => e.ph === 'X' && threadNames.get(`${e.pid}:${e.tid}`) === 'CrRendererMain');
  for (const e of onPageThread) {
    const page = renderers.get(e.pid) ?? { tasks: [], font: { count: 0, ms: 0 } };
    renderers.set(e.pid, page);
    if (TASKS.includes(e.name) && e.dur >= 20000) {
      // Named by the longest piece of work inside it.
      const inside = onPageThread.filter((x) => x.pid === e.pid && !TASKS.includes(x.name) && x.ts >= e.ts && x.ts + x.dur <= e.ts + e.dur);
      const named = inside.sort((a, b) => b.dur - a.dur)[0]?.name ?? 'task';
      page.tasks.push(`${named} at ${Math.round((e.ts - start) / 1000)} for ${Math.round(e.dur / 1000)}`);
    }
    if (FONT_REQUESTS.includes(e.name)) {
      page.font.count++;
      page.font.ms += e.dur / 1000;
    }
  }
  for (const [pid, page] of renderers) {
    console.log(`  page process ${pid}: ${page.font.count} font requests taking ${Math.round(page.font.ms)} ms; tasks of 20 ms or more`
      + ` (ms after the connection):\n    ${page.tasks.join('\n    ')}`);
  }
}

async function timeline(display, user, { trace = false, quiet = false } = {}) {
  const port = await freePort();
  const started = performance.now();
  const startedAt = Date.now();
  const child = spawn(programPath, [], { env: programEnv(display, user, port), stdio: 'ignore' });
  const marks = {};
  const mark = (name) => (marks[name] ??= Math.round(performance.now() - started));
  let browser = null;
  let stopTrace = null;
  try {
    while (performance.now() - started < 30000 && !marks.ready) {
      if (!browser) {
        browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null }).catch(() => null);
        if (browser) {
          mark('devtools');
          if (trace) stopTrace = await startTrace(await browser.target().createCDPSession(), TRACE_CATEGORIES);
        }
      } else {
        const seen = await Promise.all((await browser.pages()).map((page) =>
          page.evaluate(() => document.querySelector('main[data-role]')?.dataset.role ?? null).catch(() => null)));
        for (const role of seen) if (role) mark(`main ${role}`);
        if (seen.filter(Boolean).length >= 2) mark('ready');
      }
      await sleep(5);
    }
    for (const page of browser ? await browser.pages() : []) {
      const times = await page.evaluate((spawned) => {
        const at = (ms) => Math.round(performance.timeOrigin + ms - spawned);
        const navigation = performance.getEntriesByType('navigation')[0];
        return { page: location.pathname, response: at(navigation.responseEnd), parsed: at(navigation.domInteractive) };
      }, startedAt);
      marks[times.page] = `response ${times.response}, parsed ${times.parsed}`;
    }
    if (!quiet) console.log(JSON.stringify(marks));
    if (stopTrace) summariseTrace(await stopTrace());
  } finally {
    await stopProgram({ child, browser });
  }
}

const display = await startDisplay();
const compositor = startCompositor(display.display);
const user = makeUser();
try {
  await timeline(display.display, user, { quiet: true });
  for (let run = 0; run < runs; run++) await timeline(display.display, user, { trace: run === 0 && Boolean(process.env.BENCH_TRACE) });
} finally {
  compositor.kill('SIGTERM');
  display.stop();
  user.cleanup();
}
