import { act, cleanup, renderHook } from '@testing-library/react';
import { FULL_HD_GEOMETRY, resetStores } from '../testing/fixtures';
import { withFakeShell } from '../testing/fakeShell';
import { initialMotion, type Motion } from '../pet/motion';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { setPetCatchUp } from './petPlace';
import { pageDrawsClip, useNativePet, useNativePetStore } from './useNativePet';

const shell = withFakeShell('overlay');
const asked = () => shell().calls.filter((call) => call.command === 'set_native_pet').length;
const native = () => useNativePetStore.getState().native;
const pageDraws = () => pageDrawsClip(useNativePetStore.getState());
const standing = { currentMotion: () => null, dragging: { current: false }, onStep: () => () => undefined, placements: () => 0 };

describe('useNativePet', () => {
  beforeEach(() => resetStores());
  afterEach(() => {
    cleanup();
    useNativePetStore.setState({ native: null, answered: false });
  });

  it('draws the pet in the page and asks the shell again each time a compositor stops or starts', async () => {
    let shellDraws = true;
    shell().on('set_native_pet', () => ({ native: shellDraws }));
    renderHook(() => useNativePet(standing, { clip: '/image/default/idle.json', facingLeft: false, visible: true }));
    expect(pageDraws()).toBe(false); // no clip of its own before the shell's first answer
    await act(async () => undefined);
    expect(native()).toBe(true);
    expect(pageDraws()).toBe(false);
    for (const running of [false, true, false]) {
      shellDraws = running;
      act(() => shell().fire('app://compositor-changed', { running }));
      expect(native()).toBe(null);
      expect(pageDraws()).toBe(true); // the page draws until the shell answers
      await act(async () => undefined);
      expect(native()).toBe(running);
      expect(pageDraws()).toBe(!running);
    }
    expect(asked()).toBe(4);
  });

  it('walks a pet whose clip changes mid-walk on from where it stands now, not from the last decision', async () => {
    shell().on('set_native_pet', () => ({ native: true }));
    const standingStart = initialMotion('mode3', 'wandering', { x: 100, y: 100 }, FULL_HD_GEOMETRY, 0).motion;
    const walk: Motion = { ...standingStart, state: 'wandering', target: { x: 900, y: 700 } };
    usePetStore.getState().setPetPosition(100, 100);
    usePetStore.getState().setPetPhase('wandering');
    useSettingsStore.setState({ petMode: 'mode1' });
    const walking = { ...standing, currentMotion: () => walk };
    const hook = renderHook(({ clip }) => useNativePet(walking, { clip, facingLeft: false, visible: true }), {
      initialProps: { clip: '/image/default/walk.json' },
    });
    await act(async () => undefined);
    // The shell has walked the pet on; the machine catches the page's copy up when asked.
    const stopCatchingUp = setPetCatchUp(() => usePetStore.getState().setPetPosition(260, 220));
    try {
      hook.rerender({ clip: '/image/default/carry.json' });
      await act(async () => undefined);
    } finally {
      stopCatchingUp();
    }
    const last = shell().calls.filter((call) => call.command === 'set_native_pet').at(-1);
    expect(last?.args).toMatchObject({ clip: '/image/default/carry.json', path: { from: { x: 260, y: 220 }, to: { x: 900, y: 700 } } });
  });

  it('draws the pet in the page once a shell without the layer has answered', async () => {
    shell().on('set_native_pet', () => ({ native: false }));
    renderHook(() => useNativePet(standing, { clip: '/image/default/idle.json', facingLeft: false, visible: true }));
    expect(pageDraws()).toBe(false);
    await act(async () => undefined);
    expect(pageDraws()).toBe(true);
  });
});
