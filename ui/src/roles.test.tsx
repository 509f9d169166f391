import { render } from '@testing-library/react';
import { rootFor } from './roles';

describe('rootFor', () => {
  it.each([
    ['overlay', 'overlay'],
    ['settings', 'settings'],
    ['unknown', 'settings'],
  ])('label %s mounts the %s root', (label, role) => {
    const { container } = render(rootFor(label));
    expect(container.querySelector('main')?.dataset.role).toBe(role);
  });
});
