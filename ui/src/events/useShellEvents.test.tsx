import { act, render } from '@testing-library/react';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { installFakeShell, removeFakeShell, withFakeShell, type FakeShell } from '../testing/fakeShell';
import type { EventName } from './eventMap';
import { useShellEvents } from './useShellEvents';
import { usePetStateSync } from './usePetStateSync';

const OVERLAY_EVENTS: EventName[] = [
  'pet://hunger-update',
  'pet://position-restore',
  'app://language-changed',
  'app://typing-mode-changed',
  'app://petsize-changed',
  'app://pet-selected',
  'app://pause-changed',
  'app://patrol-bottom-changed',
  'app://mode-changed',
  'pet://vocab-updated',
  'pet://due-card-ready',
  'app://screen-changed',
];

function Overlay() {
  useShellEvents({ clearFeedingSession: () => undefined });
  return null;
}

function Settings() {
  usePetStateSync();
  return null;
}

/** Lets the chained registrations finish. */
const settle = () => act(async () => undefined);

describe('overlay event bridge', () => {
  const currentShell = withFakeShell('overlay');
  let shell: FakeShell;
  beforeEach(() => {
    shell = currentShell();
  });

  it('subscribes to its twelve events and ends every subscription on unmount', async () => {
    const view = render(<Overlay />);
    await settle();
    expect(OVERLAY_EVENTS.map((event) => shell.listenerCount(event))).toEqual(OVERLAY_EVENTS.map(() => 1));
    view.unmount();
    expect(OVERLAY_EVENTS.map((event) => shell.listenerCount(event))).toEqual(OVERLAY_EVENTS.map(() => 0));
  });

  it('skips the registrations after a failed one and still ends the ones made', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const listen = shell.listen.bind(shell);
    shell.listen = (event, handler) => {
      if (event === 'app://language-changed') throw new Error('bridge down');
      return listen(event, handler);
    };
    const view = render(<Overlay />);
    await settle();
    expect(error).toHaveBeenCalledWith('listen app://language-changed failed', expect.any(Error));
    expect(shell.listenerCount('pet://position-restore')).toBe(1);
    expect(shell.listenerCount('app://typing-mode-changed')).toBe(0);
    view.unmount();
    expect(shell.listenerCount('pet://position-restore')).toBe(0);
  });

  it('ends a subscription that completes after unmount', async () => {
    const view = render(<Overlay />);
    view.unmount();
    await settle();
    expect(OVERLAY_EVENTS.map((event) => shell.listenerCount(event))).toEqual(OVERLAY_EVENTS.map(() => 0));
  });

  it("brings the settings window's mirror events into the overlay's settings store", async () => {
    render(<Overlay />);
    await settle();
    act(() => {
      shell.emit('app://language-changed', { language: 'en' });
      shell.emit('app://typing-mode-changed', { typing_enabled: true });
      shell.emit('app://petsize-changed', { pet_size: 300 });
      shell.emit('app://pet-selected', { pet_id: 'otter' });
      shell.emit('app://patrol-bottom-changed', { patrol_bottom: false });
      shell.emit('pet://position-restore', { x: 12, y: 34 });
    });
    expect(useSettingsStore.getState()).toMatchObject({
      language: 'en',
      typingEnabled: true,
      petSize: 240,
      selectedPetId: 'otter',
      patrolBottom: false,
    });
    expect(usePetStore.getState()).toMatchObject({ petX: 12, petY: 34 });
  });
});

describe('settings window pet-state sync', () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell('settings');
    usePetStore.setState({ hungerLevel: 80, exp: 0, level: 1 });
  });
  afterEach(removeFakeShell);

  it('follows hunger, reviews from the overlay and successful syncs', async () => {
    const view = render(<Settings />);
    await settle();
    const petState = { hunger_level: 70, exp: 20, level: 1, position_x: 5, position_y: 6, is_paused: false };
    shell.on('get_pet_state', () => ({ ...petState, exp: 90 }));

    act(() => shell.fire('pet://hunger-update', { hunger_level: 33, trigger_quiz: true }));
    expect(usePetStore.getState().hungerLevel).toBe(33);

    act(() => shell.fire('pet://state-changed', { pet_state: petState }));
    expect(usePetStore.getState()).toMatchObject({ hungerLevel: 70, exp: 20 });

    act(() => shell.fire('sync://status-changed', { last_attempt_at_ms: 1, ok: false, last_error: 'network' }));
    expect(shell.calls).toEqual([]);
    await act(async () => shell.fire('sync://status-changed', { last_attempt_at_ms: 2, ok: true, last_error: null }));
    expect(usePetStore.getState().exp).toBe(90);

    view.unmount();
    expect(shell.listenerCount('sync://status-changed')).toBe(0);
  });
});
