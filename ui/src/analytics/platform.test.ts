import { detectPlatform, toServerPlatform } from './platform';

describe('platform', () => {
  it.each([
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', 'macos', 'mac'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'windows', 'windows'],
    ['Mozilla/5.0 (X11; Linux x86_64) QtWebEngine/6.4.2', 'linux', null],
    ['SomethingElse/1.0', 'unknown', null],
  ] as const)('%s is %s, %s for the web service', (agent, platform, server) => {
    expect(detectPlatform(agent)).toBe(platform);
    expect(toServerPlatform(platform)).toBe(server);
  });
});
