// Reading a process tree from /proc: members, resident memory and CPU time.
import { readdirSync, readFileSync } from 'node:fs';

function statFields(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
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

/** User plus system CPU time of the tree, in clock ticks (100 per second on Linux). */
export function treeCpuTicks(root) {
  let total = 0;
  for (const pid of processTree(root)) {
    try {
      const fields = statFields(pid);
      total += Number(fields[11]) + Number(fields[12]);
    } catch {
      // ended meanwhile
    }
  }
  return total;
}
