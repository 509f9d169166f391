import { fireEvent, render, screen } from '@testing-library/react';
import { CuteIcon } from './CuteIcon';

describe('CuteIcon', () => {
  it('shows the picture and falls back to the emoji when it fails to load', () => {
    const { container } = render(<CuteIcon name="feed" size={20} />);
    const picture = container.querySelector('img')!;
    expect(picture.getAttribute('src')).toBe('/image/icons/feed.png');
    fireEvent.error(picture);
    expect(container.querySelector('img')).toBeNull();
    expect(screen.getByRole('img', { name: 'meat on bone' }).textContent).toBe('🍖');
  });

  it.each([
    ['flame, which has no picture', 'flame', 'fire', '🔥'],
    ['an unknown name', 'nope', 'nope', '▫️'],
  ])('shows only the emoji for %s', (_, name, label, emoji) => {
    const { container } = render(<CuteIcon name={name} size={40} />);
    expect(container.querySelector('img')).toBeNull();
    const glyph = screen.getByRole('img', { name: label });
    expect(glyph.textContent).toBe(emoji);
    expect(glyph.style.fontSize).toBe('32.8px');
  });

  it('asks for the new picture when the name changes after a failure', () => {
    const { container, rerender } = render(<CuteIcon name="feed" />);
    fireEvent.error(container.querySelector('img')!);
    rerender(<CuteIcon name="book" />);
    expect(container.querySelector('img')?.getAttribute('src')).toBe('/image/icons/book.png');
  });
});
