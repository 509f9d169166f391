import { act, fireEvent, render, screen } from '@testing-library/react';
import { useRef, useState } from 'react';
import { useDismiss } from './useDismiss';

function Menu() {
  const [open, setOpen] = useState(true);
  const box = useRef<HTMLDivElement>(null);
  useDismiss(open, [box], () => setOpen(false));
  return (
    <>
      <div ref={box}>
        <button type="button">opener</button>
        {open && (
          <div role="menu">
            <button type="button">first</button>
            <button type="button">last</button>
          </div>
        )}
      </div>
      <button type="button">after</button>
    </>
  );
}

describe('useDismiss', () => {
  it.each([
    ['the focus moving past the last item', () => screen.getByRole('button', { name: 'after' }).focus()],
    ['a press outside', () => fireEvent.mouseDown(screen.getByRole('button', { name: 'after' }))],
  ])('closes on %s, and stays open while the focus moves inside', (_, leave) => {
    render(<Menu />);
    screen.getByRole('button', { name: 'first' }).focus();
    screen.getByRole('button', { name: 'last' }).focus();
    screen.getByRole('button', { name: 'opener' }).focus();
    expect(screen.getByRole('menu')).toBeInTheDocument();
    act(leave);
    expect(screen.queryByRole('menu')).toBeNull();
  });
});
