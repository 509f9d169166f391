export type Platform = 'macos' | 'windows' | 'linux' | 'unknown';

export function detectPlatform(userAgent: string = navigator.userAgent): Platform {
  const agent = userAgent.toLowerCase();
  if (agent.includes('mac')) return 'macos';
  if (agent.includes('win')) return 'windows';
  if (agent.includes('linux')) return 'linux';
  return 'unknown';
}

/** The web service knows only its own platform names; null means it has none for this one. */
export function toServerPlatform(platform: Platform): 'mac' | 'windows' | null {
  if (platform === 'macos') return 'mac';
  if (platform === 'windows') return 'windows';
  return null;
}
