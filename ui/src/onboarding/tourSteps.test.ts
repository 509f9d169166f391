import { describe, expect, it } from 'vitest';
import { buildTourSteps, prepareStep, tourMascotPath, waitForElement } from './tourSteps';

function anchor(name: string): HTMLElement {
  const element = document.createElement('div');
  element.dataset.tour = name;
  document.body.appendChild(element);
  return element;
}

describe('feature tour steps', () => {
  afterEach(() => document.body.replaceChildren());

  it.each([
    [7, '/image/otter/happy.json'],
    [0, '/image/default/learning.json'],
    [-1, '/image/otter/idle.json'],
  ])('mascot of step %d is %s', (index, path) => {
    expect(tourMascotPath(index)).toBe(path);
  });

  it('finds an anchor that appears late, and gives up on a missing one', async () => {
    setTimeout(() => anchor('late'), 50);
    expect(await waitForElement('late', 1000)).not.toBeNull();
    expect(await waitForElement('missing', 40)).toBeNull();
  });

  it('skips a step without an anchor in the direction of travel, navigating to each page it tries', async () => {
    const steps = buildTourSteps();
    for (const name of ['deck-selector', 'pet-carousel', 'pet-modes', 'stats-cards']) anchor(name);
    const pages: string[] = [];
    const forward = await prepareStep(3, 1, steps, (page) => pages.push(page), undefined, 20);
    expect(forward?.index).toBe(4);
    expect(pages).toEqual(['quiz', 'stats']);
    expect((await prepareStep(3, -1, steps, () => undefined, undefined, 20))?.index).toBe(2);
    expect(await prepareStep(5, 1, steps, () => undefined, undefined, 20)).toBeNull();
  });

  it('drops a pending move once cancelled', async () => {
    let cancelled = false;
    setTimeout(() => (cancelled = true), 30);
    expect(await prepareStep(0, 1, buildTourSteps(), () => undefined, () => cancelled, 5000)).toBeNull();
  });
});
