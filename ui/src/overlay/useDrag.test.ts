import { renderHook } from '@testing-library/react';
import { usePetStore } from '../stores/petStore';
import { withFakeShell } from '../testing/fakeShell';
import { resetStores } from '../testing/fixtures';
import { useDrag } from './useDrag';
import { useOverlayViewStore } from './useOverlayView';

vi.mock('../analytics/analytics', () => ({ capture: vi.fn() }));
const { capture } = await import('../analytics/analytics');

const shell = withFakeShell('overlay');

type Pair = [number, number];
/** A pointer event at `client` in the view, with the screen coordinates the toolkit gives it. */
const pointer = (type: string, client: Pair, screen: Pair) =>
  new MouseEvent(type, { button: 0, clientX: client[0], clientY: client[1], screenX: screen[0], screenY: screen[1] });

const viewAt = ([x, y]: Pair) => useOverlayViewStore.getState().setView({ x, y, width: 300, height: 300 });
const petPlace = () => [usePetStore.getState().petX, usePetStore.getState().petY];

describe('dragging the pet', () => {
  beforeEach(() => {
    resetStores();
    vi.mocked(capture).mockClear();
    shell().on('save_pet_position', () => null);
    // Two monitors at twice the scale: 1920x1080 at the origin, the primary 2560x1440 right of it.
    // The toolkit counts a point on the primary 960 further right than the overlay does.
    usePetStore.getState().setScreenSize(2240, 720, 0, 960, 0, 1280, 720);
    usePetStore.getState().setPetPosition(1000, 300);
  });

  it('follows the pointer in the overlay across monitors, whether or not the view has caught up with the pet', () => {
    const onClick = vi.fn();
    const { result } = renderHook(() => useDrag({ current: false }, onClick));
    viewAt([900, 200]);
    result.current(pointer('mousedown', [160, 160], [2020, 360]) as never);

    const steps: { what: string; view: Pair; client: Pair; screen: Pair; pet: Pair }[] = [
      { what: 'onto the left monitor', view: [900, 200], client: [-240, 180], screen: [660, 380], pet: [600, 320] },
      { what: 'the view following the pet under a still pointer', view: [500, 220], client: [160, 160], screen: [660, 380], pet: [600, 320] },
      // The page has moved its view on; the shell has not yet.
      { what: 'back onto the primary', view: [1400, 300], client: [1000, 180], screen: [2460, 400], pet: [1440, 340] },
    ];
    for (const { what, view, client, screen, pet } of steps) {
      viewAt(view);
      document.dispatchEvent(pointer('mousemove', client, screen));
      expect([what, petPlace()]).toEqual([what, pet]);
    }

    document.dispatchEvent(pointer('mouseup', [1000, 180], [2460, 400]));
    expect(onClick).not.toHaveBeenCalled();
    expect(capture).toHaveBeenCalledWith('pet_dragged', { distance_px: 442, final_x: 1440, final_y: 340 });
    expect(shell().calls.filter((call) => call.command === 'save_pet_position').map((call) => call.args)).toEqual([{ x: 1440, y: 340 }]);
  });
});
