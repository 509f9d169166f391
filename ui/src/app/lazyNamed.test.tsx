import { render, screen } from '@testing-library/react';
import { Suspense, type ComponentType } from 'react';
import { ErrorBoundary } from '../widgets/ErrorBoundary';
import { lazyNamed } from './lazyNamed';

describe('a lazily loaded piece', () => {
  beforeEach(() => vi.spyOn(console, 'error').mockImplementation(() => undefined));
  afterEach(() => vi.restoreAllMocks());

  const mount = (Piece: ComponentType) =>
    render(
      <ErrorBoundary>
        <Suspense fallback={<p>loading</p>}>
          <Piece />
        </Suspense>
      </ErrorBoundary>,
    );

  it('renders once its chunk arrives', async () => {
    mount(lazyNamed(() => Promise.resolve({ Panel: () => <p>panel</p> }), 'Panel'));
    expect(screen.getByText('loading')).toBeInTheDocument();
    expect(await screen.findByText('panel')).toBeInTheDocument();
  });

  it('shows the error boundary when its chunk fails to load', async () => {
    mount(lazyNamed(() => Promise.reject<{ Panel: () => null }>(new Error('chunk /assets/Panel.js failed')), 'Panel'));
    expect(await screen.findByRole('alert')).toHaveTextContent('chunk /assets/Panel.js failed');
  });
});
