import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fontAddress } from './fontAddress';

describe('fontAddress', () => {
  it.each([
    ['be-vietnam-pro-latin-400-normal.woff2', 'fonts/bevietnampro/latin-400.woff2'],
    ['be-vietnam-pro-latin-ext-700-normal.woff2', 'fonts/bevietnampro/latin-ext-700.woff2'],
    ['be-vietnam-pro-vietnamese-500-normal.woff2', 'fonts/bevietnampro/vietnamese-500.woff2'],
    ['baloo-2-latin-ext-wght-normal.woff2', 'fonts/baloo2/latin-ext.woff2'],
    ['baloo-2-vietnamese-wght-normal.woff2', 'fonts/baloo2/vietnamese.woff2'],
    ['index.css', null],
    ['be-vietnam-pro-latin-400-italic.woff2', null],
  ])('%s -> %s', (name, address) => expect(fontAddress(name)).toBe(address));

  it('gives every font of the stylesheet its own address', () => {
    const css = readFileSync(join(__dirname, 'fonts.css'), 'utf8');
    const files = [...css.matchAll(/files\/([\w-]+\.woff2)/g)].map((match) => match[1]);
    const addresses = files.map(fontAddress);
    expect(addresses).not.toContain(null);
    expect(new Set(addresses).size).toBe(15);
  });
});
