import { act, render } from '@testing-library/react';
import { useState, type ReactNode } from 'react';
import { AbovePet } from '../overlay/Bubbles';
import { usePetStore } from '../stores/petStore';
import { PrimaryMonitorCenter } from './PrimaryMonitorCenter';

/**
 * Lays elements out as a browser would, for what a box's size depends on: an element with a
 * data-size "width height" is drawn at it, any other at its first child's size, within its own
 * inline max-width and max-height. A ResizeObserver tells of each observed element whose size
 * changed since it last told, when `draw()` is called.
 */
function fakeLayout() {
  const drawn = (element: Element | null): [number, number] => {
    if (!(element instanceof HTMLElement)) return [0, 0];
    const [width, height] = element.dataset.size?.split(' ').map(Number) ?? drawn(element.firstElementChild);
    const limit = (value: number, max: string) => (max ? Math.min(value, parseFloat(max)) : value);
    return [limit(width, element.style.maxWidth), limit(height, element.style.maxHeight)];
  };
  const saved = ['offsetWidth', 'offsetHeight'].map((key) => [key, Object.getOwnPropertyDescriptor(HTMLElement.prototype, key)] as const);
  Object.defineProperty(HTMLElement.prototype, 'offsetWidth', { configurable: true, get: function (this: HTMLElement) { return drawn(this)[0]; } });
  Object.defineProperty(HTMLElement.prototype, 'offsetHeight', { configurable: true, get: function (this: HTMLElement) { return drawn(this)[1]; } });
  const watched = new Set<{ element: HTMLElement; last: string; tell: () => void }>();
  class FakeResizeObserver {
    private readonly mine = new Set<{ element: HTMLElement; last: string; tell: () => void }>();
    constructor(private readonly callback: ResizeObserverCallback) {}
    observe(element: HTMLElement) {
      const entry = { element, last: '', tell: () => this.callback([], this as unknown as ResizeObserver) };
      this.mine.add(entry);
      watched.add(entry);
    }
    disconnect() {
      this.mine.forEach((entry) => watched.delete(entry));
      this.mine.clear();
    }
    unobserve() {}
  }
  vi.stubGlobal('ResizeObserver', FakeResizeObserver);
  return {
    draw: () =>
      act(() => {
        for (const entry of watched) {
          const now = drawn(entry.element).join(' ');
          if (now === entry.last) continue;
          entry.last = now;
          entry.tell();
        }
      }),
    restore: () => {
      vi.unstubAllGlobals();
      for (const [key, descriptor] of saved) if (descriptor) Object.defineProperty(HTMLElement.prototype, key, descriptor);
    },
  };
}

/** Content that changes its size by itself, as a dialog loaded later does, its placer not rendering. */
let resize: (size: string | null) => void = () => {};
function Content() {
  const [size, setSize] = useState<string | null>(null);
  resize = setSize;
  return size === null ? null : <div className="content" data-size={size} />;
}

const placed = (container: HTMLElement, selector: string) => {
  const box = container.querySelector<HTMLElement>(selector)!;
  return { left: parseFloat(box.style.left), top: parseFloat(box.style.top), maxHeight: parseFloat(box.style.maxHeight), overflow: box.style.overflow };
};

// The primary monitor's part of the overlay, 1366x768 right of a 1024-wide monitor.
const PRIMARY = { primaryOffsetX: 1024, primaryOffsetY: 0, primaryWidth: 1366, primaryHeight: 768, menuBarHeight: 0 };
const PET = { petX: 1600, petY: 600 };

interface Placer {
  name: string;
  render: (content: ReactNode) => ReactNode;
  selector: string;
  /** Where a box of the size stands, relative to what it is placed in. */
  expected: (width: number, height: number) => { left: number; top: number };
}

const PLACERS: Placer[] = [
  {
    name: 'a dialog centred on the primary monitor',
    render: (content) => <PrimaryMonitorCenter>{content}</PrimaryMonitorCenter>,
    selector: '.primary-monitor-center__box',
    expected: (width, height) => ({ left: Math.max(8, (1366 - width) / 2), top: Math.max(8, (768 - height) / 2) }),
  },
  {
    name: 'a board above the pet',
    render: (content) => <AbovePet anchor={{ petSize: 120 }}>{content}</AbovePet>,
    selector: '.pet-above',
    // Centred across the pet, 8 px above it; relative to the pet.
    expected: (width, height) => ({ left: 60 - width / 2, top: -8 - height }),
  },
];

describe('boxes placed by the size they are drawn at', () => {
  let layout: ReturnType<typeof fakeLayout>;
  beforeEach(() => {
    layout = fakeLayout();
    usePetStore.setState({ ...PRIMARY, ...PET });
  });
  afterEach(() => layout.restore());

  it.each(PLACERS)('places $name again each time its content changes size by itself', ({ render: place, selector, expected }) => {
    const { container } = render(place(<Content />));
    for (const [width, height] of [
      [384, 477],
      [420, 300],
    ]) {
      act(() => resize(`${width} ${height}`));
      layout.draw();
      expect(placed(container, selector)).toMatchObject({ ...expected(width, height), overflow: 'visible' });
    }
  });

  it('keeps the top of a dialog taller than the screen on it and scrolls it inside', () => {
    const { container } = render(
      <PrimaryMonitorCenter>
        <Content />
      </PrimaryMonitorCenter>,
    );
    act(() => resize('384 900'));
    layout.draw();
    expect(placed(container, '.primary-monitor-center__box')).toEqual({ left: (1366 - 384) / 2, top: 8, maxHeight: 752, overflow: 'auto' });
  });
});
