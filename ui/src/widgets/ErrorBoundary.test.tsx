import { fireEvent, render, screen } from '@testing-library/react';
import { useSettingsStore } from '../stores/settingsStore';
import { ErrorBoundary } from './ErrorBoundary';

vi.mock('../analytics/analytics', () => ({ captureException: vi.fn() }));
const { captureException } = await import('../analytics/analytics');

let broken = true;
function Fragile() {
  if (broken) throw new Error('card exploded');
  return <p>fine again</p>;
}

describe('ErrorBoundary', () => {
  beforeEach(() => {
    broken = true;
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
  });

  it('shows the error panel in the current language, reports the error and retries', () => {
    useSettingsStore.getState().setLanguage('en');
    render(
      <ErrorBoundary>
        <Fragile />
      </ErrorBoundary>,
    );
    expect(screen.getByText('Something went wrong.')).toBeInTheDocument();
    expect(screen.getByText('card exploded')).toBeInTheDocument();
    expect(captureException).toHaveBeenCalledWith(expect.any(Error), { component_stack: expect.any(String) });
    expect(console.error).toHaveBeenCalledWith('ErrorBoundary caught:', expect.any(Error), expect.any(String));

    broken = false;
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByText('fine again')).toBeInTheDocument();
  });

  it('draws the given fallback instead, even an empty one', () => {
    const { container } = render(
      <ErrorBoundary fallback={null}>
        <Fragile />
      </ErrorBoundary>,
    );
    expect(container.innerHTML).toBe('');
  });
});
