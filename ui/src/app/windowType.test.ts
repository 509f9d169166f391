import { pickWindowType } from './windowType';

describe('pickWindowType', () => {
  it.each([
    ['the injected role first', { injected: 'settings', label: 'overlay', search: '?window=overlay' }, 'settings'],
    ['the settings label', { label: 'settings', search: '' }, 'settings'],
    ['the overlay label', { label: 'overlay', search: '' }, 'overlay'],
    ['the query outside the program', { search: '?window=settings' }, 'settings'],
    ['overlay when nothing tells', { search: '' }, 'overlay'],
  ])('takes %s', (_, sources, expected) => {
    expect(pickWindowType(sources)).toBe(expected);
  });
});
