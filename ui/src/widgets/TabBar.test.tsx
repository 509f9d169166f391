import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { TabBar } from './TabBar';

function Tabs({ onChange }: { onChange: (index: number) => void }) {
  const [active, setActive] = useState(0);
  return (
    <TabBar
      tabs={[{ label: 'One' }, { label: 'Two', count: 4 }, { label: 'Three' }]}
      active={active}
      onChange={(index) => {
        onChange(index);
        setActive(index);
      }}
    />
  );
}

describe('TabBar', () => {
  it('moves with the keys, keeps only the active tab in the tab order and focuses it', () => {
    const onChange = vi.fn();
    render(<Tabs onChange={onChange} />);
    const first = screen.getByRole('tab', { name: 'One' });
    first.focus();
    fireEvent.keyDown(first, { key: 'ArrowLeft' });
    const third = screen.getByRole('tab', { name: 'Three' });
    expect(onChange).toHaveBeenLastCalledWith(2);
    expect(third).toHaveFocus();
    expect(third).toHaveAttribute('tabindex', '0');
    expect(first).toHaveAttribute('tabindex', '-1');
    expect(screen.getByRole('tab', { name: /^Two/ })).toBeInTheDocument();
  });

  it('does nothing for Home on the first tab and reports a click', () => {
    const onChange = vi.fn();
    render(<Tabs onChange={onChange} />);
    fireEvent.keyDown(screen.getByRole('tab', { name: 'One' }), { key: 'Home' });
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('tab', { name: /^Two/ }));
    expect(onChange).toHaveBeenCalledWith(1);
  });
});
