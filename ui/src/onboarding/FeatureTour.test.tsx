import { act, fireEvent, render, screen } from '@testing-library/react';
import { capture } from '../analytics/analytics';
import { useSettingsStore } from '../stores/settingsStore';
import { FeatureTour } from './FeatureTour';

vi.mock('../analytics/analytics', () => ({ capture: vi.fn() }));
vi.mock('../widgets/clipLoader', () => ({ loadClip: () => new Promise(() => undefined) }));

const placed: HTMLElement[] = [];
function anchors(...names: string[]) {
  for (const name of names) {
    const element = document.createElement('div');
    element.dataset.tour = name;
    document.body.appendChild(element);
    placed.push(element);
  }
}
const removeAnchors = () => placed.splice(0).forEach((element) => element.remove());
const shownStep = () => document.querySelector('[data-tour-step]')?.getAttribute('data-tour-step');
const advance = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));

describe('FeatureTour', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'setInterval', 'clearInterval', 'performance', 'requestAnimationFrame'] });
    vi.mocked(capture).mockClear();
    useSettingsStore.getState().setLanguage('en');
  });
  afterEach(() => {
    vi.useRealTimers();
    removeAnchors();
  });

  it('skips a step whose element never appears, both ways', async () => {
    anchors('deck-selector', 'pet-carousel', 'pet-modes', 'stats-cards');
    const pages: string[] = [];
    render(<FeatureTour chosenLang="en" setActiveTab={(page) => pages.push(page)} onFinish={() => undefined} />);
    await advance(0);
    expect(shownStep()).toBe('0');
    fireEvent.click(screen.getByRole('button', { name: 'Next' }));
    await advance(0);
    fireEvent.click(screen.getByRole('button', { name: 'Next' }));
    await advance(0);
    expect(shownStep()).toBe('2');
    fireEvent.click(screen.getByRole('button', { name: 'Next' }));
    await advance(5000);
    expect(shownStep()).toBe('4');
    expect(capture).toHaveBeenLastCalledWith('onboarding_tour_step', { index: 4 });
    expect(pages.slice(-2)).toEqual(['quiz', 'stats']);
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    await advance(5000);
    expect(shownStep()).toBe('2');
  });

  it('waits for an element that comes late instead of ending the tour', async () => {
    const onFinish = vi.fn();
    render(<FeatureTour chosenLang="en" setActiveTab={() => undefined} onFinish={onFinish} />);
    await advance(1500);
    anchors('deck-selector');
    await advance(100);
    expect(shownStep()).toBe('0');
    expect(onFinish).not.toHaveBeenCalled();
  });

  it('counts a closed tour as completed once, and one that could show nothing as not shown', async () => {
    anchors('deck-selector');
    const onFinish = vi.fn();
    const { unmount } = render(<FeatureTour chosenLang="en" setActiveTab={() => undefined} onFinish={onFinish} />);
    await advance(0);
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(onFinish.mock.calls).toEqual([[true]]);
    expect(vi.mocked(capture).mock.calls.filter(([event]) => event === 'onboarding_tour_completed')).toHaveLength(1);
    unmount();
    removeAnchors();
    const nothing = vi.fn();
    render(<FeatureTour chosenLang="en" setActiveTab={() => undefined} onFinish={nothing} />);
    await advance(5 * 5000);
    expect(nothing.mock.calls).toEqual([[false]]);
  });

  it("gives the focus to the shown page's entry when it ends, by Escape or by moving past its last step", async () => {
    for (const end of ['Escape', 'Next']) {
      const entry = document.createElement('button');
      entry.setAttribute('aria-current', 'page');
      const sidebar = document.createElement('nav');
      sidebar.className = 'sidebar';
      sidebar.appendChild(entry);
      document.body.appendChild(sidebar);
      placed.push(sidebar);
      anchors('deck-selector');
      const ended = { now: false };
      const { rerender } = render(<FeatureTour chosenLang="en" setActiveTab={() => undefined} onFinish={() => (ended.now = true)} />);
      await advance(0);
      await advance(100);
      expect(document.activeElement?.closest('.tour__popover')).not.toBeNull();
      if (end === 'Escape') fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
      else fireEvent.click(screen.getByRole('button', { name: 'Next' }));
      await advance(5 * 5000);
      expect(ended.now).toBe(true);
      rerender(<></>);
      expect(document.activeElement).toBe(entry);
      removeAnchors();
    }
  });
});
