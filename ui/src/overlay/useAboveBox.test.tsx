import { act, render } from '@testing-library/react';
import { useRef } from 'react';
import { useAboveBox } from './useAboveBox';
import { useOverlayViewStore } from './useOverlayView';

/** Places elements as a browser would: by their data-rect "left top width height". */
function stubRects() {
  return vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
    const [left, top, width, height] = (this.getAttribute('data-rect') ?? '0 0 0 0').split(' ').map(Number);
    return { left, top, width, height, right: left + width, bottom: top + height, x: left, y: top, toJSON: () => null } as DOMRect;
  });
}

function Pet({ above, left = -50 }: { above: string[]; left?: number }) {
  const ref = useRef<HTMLDivElement>(null);
  useAboveBox(ref);
  return (
    <div ref={ref} data-rect="300 400 120 120">
      {above.map((rect, index) => (
        <div key={index} className="pet-above" style={{ left }} data-rect={rect} />
      ))}
      <div className="pet__body" data-rect="300 400 120 120" />
    </div>
  );
}

const above = () => useOverlayViewStore.getState().above;

describe('useAboveBox', () => {
  beforeEach(() => useOverlayViewStore.setState({ above: null }));

  it('follows bubbles and boards as they come and go, relative to the pet', async () => {
    const rects = stubRects();
    try {
      const { rerender, unmount } = render(<Pet above={[]} />);
      expect(above()).toBeNull();
      await act(async () => rerender(<Pet above={['250 330 220 60']} />));
      expect(above()).toEqual({ x: -50, y: -70, width: 220, height: 60 });
      // Placed again near a screen edge: same size, new place.
      await act(async () => rerender(<Pet above={['300 330 220 60']} left={0} />));
      expect(above()).toEqual({ x: 0, y: -70, width: 220, height: 60 });
      await act(async () => rerender(<Pet above={['250 330 220 60', '310 250 100 70']} />));
      expect(above()).toEqual({ x: -50, y: -150, width: 220, height: 140 });
      await act(async () => rerender(<Pet above={[]} />));
      expect(above()).toBeNull();
      await act(async () => rerender(<Pet above={['280 380 40 10']} />));
      unmount();
      expect(above()).toBeNull();
    } finally {
      rects.mockRestore();
    }
  });
});
