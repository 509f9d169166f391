import { act, renderHook } from '@testing-library/react';
import { useTypingAnswer } from './useTypingAnswer';

const WORD = 'xin chào';

function render() {
  return renderHook(() => useTypingAnswer<string>({ word: WORD, shakeMs: 400, random: () => 0 }));
}

describe('useTypingAnswer', () => {
  afterEach(() => vi.useRealTimers());

  it('counts a miss, shakes the field and empties it only once the shake ends', () => {
    vi.useFakeTimers();
    const { result } = render();
    act(() => result.current.setInput('xin chao'));
    expect(result.current.isRight()).toBe(false);
    act(() => {
      expect(result.current.countMiss()).toBe(1);
      result.current.shakeAndClear();
    });
    expect([result.current.shake, result.current.input, result.current.wrongAttempts]).toEqual([true, 'xin chao', 1]);
    act(() => vi.advanceTimersByTime(399));
    expect(result.current.shake).toBe(true);
    act(() => vi.advanceTimersByTime(1));
    expect([result.current.shake, result.current.input]).toEqual([false, '']);
    act(() => result.current.setInput(` ${WORD.toUpperCase()} `));
    expect(result.current.isRight()).toBe(true);
  });

  it.each([
    // The hint button shows half the letters and marks the answer hinted; a letter given after
    // misses does neither.
    { show: 'showHint', revealed: 4, usedHint: true },
    { show: 'showLetter', revealed: 1, usedHint: false },
  ] as const)('$show reveals $revealed letters, hinted: $usedHint; a reset starts afresh', ({ show, revealed, usedHint }) => {
    const { result } = render();
    act(() => {
      result.current.setInput('x');
      result.current.countMiss();
      result.current[show]();
      result.current.setResult('revealed');
    });
    const state = () => {
      const { input, wrongAttempts, usedHint: hinted, result: answered } = result.current;
      return { input, wrongAttempts, shown: result.current.revealed.size, hinted, answered };
    };
    expect(state()).toEqual({ input: 'x', wrongAttempts: 1, shown: revealed, hinted: usedHint, answered: 'revealed' });
    act(() => result.current.reset());
    expect(state()).toEqual({ input: '', wrongAttempts: 0, shown: 0, hinted: false, answered: null });
  });

  it('asks a sense card labelled with its part of speech for the word alone', () => {
    const { result } = renderHook(() =>
      useTypingAnswer<string>({ word: 'close (adj)', shakeMs: 400, random: () => 0 }),
    );
    act(() => result.current.setInput('close'));
    expect(result.current.isRight()).toBe(true);
    act(() => result.current.showHint());
    expect([...result.current.revealed].every((index) => index < 'close'.length)).toBe(true);
    act(() => result.current.setInput('close (adj)'));
    expect(result.current.isRight()).toBe(false);
  });
});
