import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { AchievementStatus } from '../ipc/records';
import { useCelebrationStore } from '../stores/celebrationStore';
import { useSettingsStore } from '../stores/settingsStore';
import { installFakeShell, removeFakeShell, type FakeShell } from '../testing/fakeShell';
import { AchievementsPage } from './AchievementsPage';

const status = (key: string, progress: number, target: number, extra: Partial<AchievementStatus> = {}): AchievementStatus => ({
  key,
  tier: 'silver',
  hidden: false,
  unlocked_at: null,
  progress,
  target,
  ...extra,
});

const listing = [
  status('streak_3', 2, 3),
  status('review_50', 40, 50),
  status('import_csv', 0, 1),
  status('night_owl', 0, 1, { hidden: true }),
  status('early_bird', 0, 1, { hidden: true, unlocked_at: '2025-03-07T05:59:00Z' }),
  status('master_1', 1, 1, { tier: 'bronze', unlocked_at: '2025-03-06T20:00:00Z' }),
];

const cellKeys = () => [...document.querySelectorAll('[data-badge]')].map((cell) => cell.getAttribute('data-badge'));
const cell = (key: string) => document.querySelector(`[data-badge="${key}"]`) as HTMLElement;

describe('AchievementsPage', () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell('settings');
    useSettingsStore.getState().setLanguage('en');
    useCelebrationStore.setState({ queue: [] });
  });
  afterEach(() => removeFakeShell());

  it('evaluates first, celebrates what that unlocked, then lists the badges in order', async () => {
    shell.on('check_and_unlock_achievements', () => ['master_1']);
    shell.on('get_achievements', () => listing);
    render(<AchievementsPage />);

    expect(screen.getByText('…')).toBeInTheDocument();
    await waitFor(() => expect(document.querySelector('[data-count]')).toHaveTextContent('2/6'));
    expect(shell.calls.map((call) => call.command)).toEqual(['check_and_unlock_achievements', 'get_achievements']);
    expect(useCelebrationStore.getState().queue.map((item) => item.kind === 'achievement' && item.badgeKey)).toEqual(['master_1']);
    expect(cellKeys()).toEqual(['early_bird', 'master_1', 'review_50', 'streak_3', 'import_csv', 'night_owl']);

    expect(cell('night_owl')).toHaveTextContent(/^\?Secret$/);
    expect(cell('early_bird')).toHaveTextContent('Early bird✓ 2025-03-07');
    expect(cell('import_csv')).toHaveTextContent('Bulk importer0/1Import a CSV');
    expect(cell('import_csv').querySelector('.badge-cell__bar-fill')).toHaveStyle({ width: '0%' });
    expect(cell('review_50').querySelector('.badge-cell__bar-fill')).toHaveStyle({ width: '80%' });
  });

  it('still lists the badges when the evaluation fails, and celebrates nothing', async () => {
    shell.on('check_and_unlock_achievements', () => {
      throw { code: 'DatabaseError', message: 'Database error: busy' };
    });
    shell.on('get_achievements', () => listing);
    render(<AchievementsPage />);
    await waitFor(() => expect(cellKeys()).toHaveLength(6));
    expect(useCelebrationStore.getState().queue).toEqual([]);
  });

  it('shares only unlocked badges', async () => {
    shell.on('check_and_unlock_achievements', () => []);
    shell.on('get_achievements', () => listing);
    render(<AchievementsPage />);
    await waitFor(() => expect(cellKeys()).toHaveLength(6));

    fireEvent.click(cell('streak_3'));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    await act(async () => fireEvent.click(cell('master_1')));
    expect(screen.getByRole('dialog')).toHaveTextContent('First seed');
    expect(document.querySelector('[data-share-card="badge"] img')).toHaveAttribute('src', '/image/badges/master_1.png');
  });

  it('celebrates what it unlocked even when the page closed before the reply', async () => {
    let unlocked: (keys: string[]) => void = () => undefined;
    shell.on('check_and_unlock_achievements', () => new Promise((resolve) => (unlocked = resolve)));
    shell.on('get_achievements', () => listing);
    const { unmount } = render(<AchievementsPage />);
    unmount();
    await act(async () => unlocked(['streak_3', 'review_50']));
    expect(useCelebrationStore.getState().queue).toHaveLength(2);
  });
});
