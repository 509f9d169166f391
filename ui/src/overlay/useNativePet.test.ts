import { act, cleanup, renderHook } from '@testing-library/react';
import { resetStores } from '../testing/fixtures';
import { withFakeShell } from '../testing/fakeShell';
import { useNativePet, useNativePetStore } from './useNativePet';

const shell = withFakeShell('overlay');
const asked = () => shell().calls.filter((call) => call.command === 'set_native_pet').length;
const native = () => useNativePetStore.getState().native;
const standing = { currentMotion: () => null, dragging: { current: false }, onStep: () => () => undefined, placements: () => 0 };

describe('useNativePet', () => {
  beforeEach(() => resetStores());
  afterEach(() => {
    cleanup();
    useNativePetStore.setState({ native: null });
  });

  it('draws the pet in the page and asks the shell again each time a compositor stops or starts', async () => {
    let shellDraws = true;
    shell().on('set_native_pet', () => ({ native: shellDraws }));
    renderHook(() => useNativePet(standing, { clip: '/image/default/idle.json', facingLeft: false, visible: true }));
    await act(async () => undefined);
    expect(native()).toBe(true);
    for (const running of [false, true, false]) {
      shellDraws = running;
      act(() => shell().fire('app://compositor-changed', { running }));
      expect(native()).toBe(null); // the page draws until the shell answers
      await act(async () => undefined);
      expect(native()).toBe(running);
    }
    expect(asked()).toBe(4);
  });
});
