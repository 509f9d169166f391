// Where the memory of a two-web-view program goes: starts it under Xvfb with a compositor, waits
// until both pages show main[data-role] and a settling pause, then prints per process of the tree
// its role, PSS and private bytes with the largest mappings grouped by name, the tree's distinct
// resident pages (unlike PSS, blind to what else runs on the machine; needs root) and per page the
// V8 heap. Run it on the program and on the floor to compare them process by process.
//   node bench/memory-breakdown.mjs [command, default the program] [launches, default 2]
// Every launch but the last is a start that seeds the data folder; the last one is measured.
// BENCH_FLAGS replaces the Chromium flags (default --disable-gpu), BENCH_TOP the mappings shown per
// process (10), BENCH_SETTLE_MS the pause (5000).
import { closeSync, mkdtempSync, openSync, readFileSync, readSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { processRole, processTree } from '../lib/proc.mjs';
import { makeFolders, startAndWaitForPages, startCompositor, stopProgram } from '../lib/bench.mjs';
import { programPath, startDisplay } from '../lib/program.mjs';

const command = process.argv[2] || programPath;
const launches = Number(process.argv[3] ?? 2);
const settleMs = Number(process.env.BENCH_SETTLE_MS ?? 5000);
const mib = (kib) => (kib / 1024).toFixed(1);

/** Mapping name → PSS/private KiB from /proc/pid/smaps; anonymous mappings grouped under one name. */
function mappings(pid) {
  const groups = new Map();
  let name = null;
  for (const line of readFileSync(`/proc/${pid}/smaps`, 'utf8').split('\n')) {
    const header = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
    if (header) {
      name = header[1] ? (header[1].startsWith('/') ? basename(header[1]) : header[1]) : '[anonymous]';
      if (!groups.has(name)) groups.set(name, { pss: 0, priv: 0 });
      continue;
    }
    const field = /^(Pss|Private_Clean|Private_Dirty):\s+(\d+)/.exec(line);
    if (!field || !name) continue;
    if (field[1] === 'Pss') groups.get(name).pss += Number(field[2]);
    else groups.get(name).priv += Number(field[2]);
  }
  return groups;
}

/**
 * KiB of the physical pages the processes map, each counted once however many of them share it: unlike PSS,
 * independent of what else runs on the machine. Needs root (page frame numbers).
 */
function distinctPagesKiB(pids) {
  const frames = new Set();
  const entry = Buffer.alloc(8 * 4096);
  for (const pid of pids) {
    let maps;
    let fd;
    try {
      maps = readFileSync(`/proc/${pid}/maps`, 'utf8');
      fd = openSync(`/proc/${pid}/pagemap`, 'r');
    } catch {
      continue;
    }
    for (const line of maps.split('\n')) {
      const range = /^([0-9a-f]+)-([0-9a-f]+)/.exec(line);
      if (!range || line.endsWith('[vsyscall]')) continue;
      const first = BigInt(`0x${range[1]}`) / 4096n;
      const end = BigInt(`0x${range[2]}`) / 4096n;
      for (let page = first; page < end; page += 4096n) {
        const count = Number(end - page < 4096n ? end - page : 4096n);
        const read = readSync(fd, entry, 0, count * 8, page * 8n);
        for (let i = 0; i < read / 8; i++) {
          const value = entry.readBigUInt64LE(i * 8);
          if (value >> 63n) frames.add(value & ((1n << 55n) - 1n));
        }
      }
    }
    closeSync(fd);
  }
  frames.delete(0n); // what an unprivileged reader sees instead of every frame number
  return frames.size === 0 ? null : frames.size * 4;
}

async function pageHeaps(browser) {
  const out = [];
  for (const page of await browser.pages()) {
    const session = await page.createCDPSession();
    const heap = await session.send('Runtime.getHeapUsage').catch(() => null);
    await session.detach();
    out.push({ url: page.url().slice(0, 80), v8_used_mib: heap && mib(heap.usedSize / 1024), v8_total_mib: heap && mib(heap.totalSize / 1024) });
  }
  return out;
}

async function launch(display, folders, measured) {
  const program = await startAndWaitForPages([command], folders, display, process.env.BENCH_FLAGS ?? '--disable-gpu');
  const { child, browser } = program;
  try {
    await sleep(settleMs);
    if (!measured) return;
    let total = 0;
    for (const pid of processTree(child.pid)) {
      let rollup;
      try {
        rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      } catch {
        continue;
      }
      const field = (key) => Number(new RegExp(`^${key}:\\s+(\\d+)`, 'm').exec(rollup)[1]);
      const pss = field('Pss');
      total += pss;
      console.log(`${pid} ${processRole(pid)}: PSS ${mib(pss)} MiB, private ${mib(field('Private_Clean') + field('Private_Dirty'))} MiB, ` +
        `anon ${mib(field('Pss_Anon'))} MiB, file ${mib(field('Pss_File'))} MiB`);
      const top = [...mappings(pid)].sort((a, b) => b[1].pss - a[1].pss).slice(0, Number(process.env.BENCH_TOP ?? 10));
      for (const [name, sizes] of top) console.log(`    ${mib(sizes.pss).padStart(7)} pss ${mib(sizes.priv).padStart(7)} private  ${name}`);
    }
    const distinct = distinctPagesKiB(processTree(child.pid));
    console.log(`tree PSS ${mib(total)} MiB, distinct resident pages ${distinct === null ? 'unknown (needs root)' : `${mib(distinct)} MiB`}`);
    for (const heap of await pageHeaps(browser)) console.log(JSON.stringify(heap));
  } finally {
    await stopProgram(program);
  }
}

const display = await startDisplay();
const compositor = startCompositor(display.display);
const root = mkdtempSync(join(tmpdir(), 'talmo-memory-'));
try {
  const folders = makeFolders(root);
  for (let i = 0; i < launches; i++) await launch(display.display, folders, i === launches - 1);
} finally {
  compositor.kill('SIGTERM');
  display.stop();
  rmSync(root, { recursive: true, force: true });
}
