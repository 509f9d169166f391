import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { useCelebrationStore } from '../stores/celebrationStore';
import { CuteToast } from './CuteToast';
import { ModalShell } from './ModalShell';
import { Toggle } from './Toggle';

describe('Toggle', () => {
  it('reports the opposite value, and nothing while disabled', () => {
    const onChange = vi.fn();
    const { rerender } = render(<Toggle checked={false} onChange={onChange} />);
    fireEvent.click(screen.getByRole('switch'));
    expect(onChange).toHaveBeenCalledWith(true);
    rerender(<Toggle checked onChange={onChange} disabled />);
    fireEvent.click(screen.getByRole('switch'));
    expect(onChange).toHaveBeenCalledTimes(1);
  });
});

describe('CuteToast', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('dismisses itself after its duration, or at once from its close button', () => {
    const onDismiss = vi.fn();
    render(<CuteToast show message="Saved" durationMs={1000} onDismiss={onDismiss} />);
    act(() => vi.advanceTimersByTime(999));
    expect(onDismiss).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onDismiss).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole('button', { name: 'Đóng' }));
    expect(onDismiss).toHaveBeenCalledTimes(2);
  });

  it('waits while a celebration holds the window, then shows for its whole duration', () => {
    const onDismiss = vi.fn();
    act(() => useCelebrationStore.getState().enqueueLevelUp(3));
    render(<CuteToast show message="Word added" durationMs={1000} onDismiss={onDismiss} />);
    act(() => vi.advanceTimersByTime(5000));
    expect(screen.queryByRole('status')).toBeNull();
    expect(onDismiss).not.toHaveBeenCalled();
    act(() => useCelebrationStore.getState().dismiss());
    expect(screen.getByRole('status')).toHaveTextContent('Word added');
    act(() => vi.advanceTimersByTime(1000));
    expect(onDismiss).toHaveBeenCalledTimes(1);
  });
});

describe('ModalShell keyboard', () => {
  function Opener() {
    const [open, setOpen] = useState(false);
    const [confirming, setConfirming] = useState(false);
    return (
      <>
        <button type="button" onClick={() => setOpen(true)}>
          open
        </button>
        <ModalShell open={open} onClose={() => setOpen(false)}>
          {/* Takes the focus itself, before the dialog's own effects run. */}
          <input aria-label="first" autoFocus />
          <button type="button" onClick={() => setConfirming(true)}>
            last
          </button>
        </ModalShell>
        <ModalShell open={confirming} onClose={() => setConfirming(false)}>
          <button type="button">sure</button>
        </ModalShell>
      </>
    );
  }
  const key = (name: string, shiftKey = false) => fireEvent.keyDown(document.activeElement ?? document.body, { key: name, shiftKey });

  it('takes the focus in, keeps Tab inside, closes the top dialog first on Escape and gives the focus back', async () => {
    render(<Opener />);
    const opener = screen.getByRole('button', { name: 'open' });
    opener.focus();
    fireEvent.click(opener);
    expect(screen.getByRole('textbox', { name: 'first' })).toHaveFocus();
    key('Tab');
    expect(screen.getByRole('button', { name: 'last' })).toHaveFocus();
    key('Tab');
    expect(screen.getByRole('textbox', { name: 'first' })).toHaveFocus();
    key('Tab', true);
    expect(screen.getByRole('button', { name: 'last' })).toHaveFocus();

    fireEvent.click(screen.getByRole('button', { name: 'last' }));
    expect(screen.getByRole('button', { name: 'sure' })).toHaveFocus();
    key('Escape');
    await waitFor(() => expect(screen.queryByRole('button', { name: 'sure' })).toBeNull());
    expect(screen.getByRole('button', { name: 'last' })).toHaveFocus();
    key('Escape');
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(opener).toHaveFocus();
  });
});
