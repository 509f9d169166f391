// Reading a process tree from /proc: members, resident memory and CPU time.
import { readdirSync, readFileSync } from 'node:fs';
import { basename } from 'node:path';

/** The fields of a stat file after the name, and the name (which may hold spaces and parentheses). */
function readStat(path) {
  const stat = readFileSync(path, 'utf8');
  const end = stat.lastIndexOf(')');
  return { name: stat.slice(stat.indexOf('(') + 1, end), fields: stat.slice(end + 2).split(' ') };
}

const statFields = (pid) => readStat(`/proc/${pid}/stat`).fields;

/** User plus system CPU time in a stat file's fields. */
const cpuTicks = (fields) => Number(fields[11]) + Number(fields[12]);

/** What a process is: Chromium's process type (with a utility's sub-type), else its program's name. */
export function processRole(pid) {
  const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
  const type = args.find((arg) => arg.startsWith('--type='))?.slice('--type='.length);
  if (!type) return basename(args[0]);
  const utility = args.find((arg) => arg.startsWith('--utility-sub-type='))?.slice('--utility-sub-type='.length);
  return utility ? `${type}:${utility}` : type;
}

/** The process and all its descendants. */
export function processTree(root) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      parents.set(Number(entry), Number(statFields(entry)[1]));
    } catch {
      // ended meanwhile
    }
  }
  const members = [root];
  for (let i = 0; i < members.length; i++) {
    for (const [pid, parent] of parents) if (parent === members[i]) members.push(pid);
  }
  return members;
}

export function treeRssKiB(root) {
  let total = 0;
  for (const pid of processTree(root)) {
    try {
      const match = readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/);
      if (match) total += Number(match[1]);
    } catch {
      // ended meanwhile
    }
  }
  return total;
}

/** User plus system CPU time of a process's main thread, in clock ticks. */
export const mainThreadTicks = (pid) => cpuTicks(readStat(`/proc/${pid}/task/${pid}/stat`).fields);

/** User plus system CPU time of the tree, in clock ticks (100 per second on Linux). */
export function treeCpuTicks(root) {
  let total = 0;
  for (const pid of processTree(root)) {
    try {
      total += cpuTicks(statFields(pid));
    } catch {
      // ended meanwhile
    }
  }
  return total;
}

function processKind(pid) {
  try {
    return `${processRole(pid)}:${pid}`;
  } catch {
    return `?:${pid}`;
  }
}

/** CPU ticks of every thread in the tree, keyed "process kind:pid / thread name:tid". */
export function treeThreadTicks(root) {
  const ticks = new Map();
  for (const pid of processTree(root)) {
    const kind = processKind(pid);
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue; // ended meanwhile
    }
    for (const tid of tasks) {
      try {
        const { name, fields } = readStat(`/proc/${pid}/task/${tid}/stat`);
        ticks.set(`${kind} / ${name}:${tid}`, cpuTicks(fields));
      } catch {
        // ended meanwhile
      }
    }
  }
  return ticks;
}

/** Percent of a core each thread used between two readings `seconds` apart, largest first; idle ones left out. */
export function threadSplit(before, after, seconds) {
  return [...after]
    .map(([thread, ticks]) => [thread, (ticks - (before.get(thread) ?? 0)) / seconds])
    .filter(([, cpu]) => cpu > 0)
    .sort((a, b) => b[1] - a[1]);
}
