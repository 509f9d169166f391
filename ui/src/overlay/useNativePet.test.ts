import { act, cleanup, renderHook } from '@testing-library/react';
import { resetStores } from '../testing/fixtures';
import { withFakeShell } from '../testing/fakeShell';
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

  it('draws the pet in the page once a shell without the layer has answered', async () => {
    shell().on('set_native_pet', () => ({ native: false }));
    renderHook(() => useNativePet(standing, { clip: '/image/default/idle.json', facingLeft: false, visible: true }));
    expect(pageDraws()).toBe(false);
    await act(async () => undefined);
    expect(pageDraws()).toBe(true);
  });
});
