import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { capture } from '../analytics/analytics';
import { deck } from '../decks/testDecks';
import { en } from '../i18n/en';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { OnboardingWizard } from './OnboardingWizard';

vi.mock('../analytics/analytics', () => ({ capture: vi.fn() }));
vi.mock('../widgets/clipLoader', () => ({ loadClip: () => new Promise(() => undefined) }));

const flush = () => act(async () => undefined);
const click = (name: string | RegExp) => fireEvent.click(screen.getByRole('button', { name }));
const step = () => screen.getByRole('dialog').dataset.step;

describe('OnboardingWizard', () => {
  const shell = withFakeShell('settings');
  beforeEach(() => {
    vi.mocked(capture).mockClear();
    useSettingsStore.getState().setLanguage('en');
    useSettingsStore.getState().setHasOnboarded(false);
    shell().on('generate_starter_deck', () => null);
  });

  it('takes Chinese straight to the level, fills one starter deck and offers the tour', async () => {
    const onComplete = vi.fn();
    render(<OnboardingWizard onComplete={onComplete} />);
    click("Let's start");
    click(/Chinese/);
    expect(step()).toBe('level');
    click('Back');
    expect(step()).toBe('language');
    click(/Chinese/);
    click(/Advanced/);
    await flush();
    expect(shell().calls.filter((c) => c.command === 'generate_starter_deck').map((c) => c.args)).toEqual([
      { language: 'zh', level: 'advanced' },
    ]);
    expect(shell().emitted.map((e) => e.event)).toContain('pet://due-card-ready');
    expect(step()).toBe('tour');
    click('Skip');
    expect(useSettingsStore.getState().hasOnboarded).toBe(true);
    expect(onComplete).toHaveBeenCalledExactlyOnceWith({ startTour: false, chosenLang: 'zh' });
    expect(capture).toHaveBeenCalledWith('onboarding_completed', { method: 'wizard', language: 'zh' });
  });

  it('switches on the deck of the chosen TOEIC band', async () => {
    const toeic = [deck('toeic_400'), deck('toeic_700')];
    shell().on('list_decks', () => toeic);
    shell().on('set_deck_active', () => null);
    const onComplete = vi.fn();
    render(<OnboardingWizard onComplete={onComplete} />);
    click("Let's start");
    click(/English/);
    click(/TOEIC/);
    click(/TOEIC 700/);
    await flush();
    expect(shell().calls.at(-1)).toEqual({ command: 'set_deck_active', args: { deckId: toeic[1].id, active: true } });
    expect(capture).toHaveBeenCalledWith('onboarding_toeic_band_selected', { band: '700' });
    click('Show me');
    expect(onComplete).toHaveBeenCalledWith({ startTour: true, chosenLang: 'en' });
  });

  it('goes on to the tour offer when the starter deck cannot be made', async () => {
    shell().on('generate_starter_deck', () => {
      throw { code: 'DatabaseError', message: 'locked' };
    });
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<OnboardingWizard onComplete={() => undefined} />);
    click("Let's start");
    click(/English/);
    click(/General English/);
    click(/Beginner/);
    await flush();
    expect(step()).toBe('tour');
  });

  it.each([
    ['a level', 'generate_starter_deck', [/General English/, /Beginner/], 'level'],
    ['a TOEIC band', 'set_deck_active', [/TOEIC/, /TOEIC 400/], 'toeicBand'],
  ])('tells a full disk that refused %s and stays for the choice to be made again', async (_, command, choices, at) => {
    shell().on('list_decks', () => [deck('toeic_400')]);
    shell().on(command, () => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    });
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<OnboardingWizard onComplete={() => undefined} />);
    click("Let's start");
    click(/English/);
    for (const choice of choices) click(choice);
    await flush();
    expect(step()).toBe(at);
    expect(screen.getByRole('alert').textContent).toBe(en.diskFull);
    expect(console.error).toHaveBeenCalledWith(expect.any(String), expect.stringMatching(/^DiskFull: /));
    click('Back');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('holds the focus from its first step to its last, with Tab kept inside, and gives it back at the end', async () => {
    const { container } = render(
      <>
        <button type="button">replay</button>
        <Host />
      </>,
    );
    const replay = screen.getByRole('button', { name: 'replay' });
    replay.focus();
    fireEvent.click(screen.getByRole('button', { name: 'show' }));
    const card = () => container.ownerDocument.querySelector('.wizard__card')!;
    expect(card()).toContainElement(document.activeElement as HTMLElement);
    const tab = () => fireEvent.keyDown(document.activeElement!, { key: 'Tab' });
    for (let i = 0; i < 3; i++) {
      tab();
      expect(card()).toContainElement(document.activeElement as HTMLElement);
    }
    click("Let's start");
    // The button that had the focus went with the welcome step.
    expect(screen.getByRole('button', { name: /English/ })).toHaveFocus();
    click(/Chinese/);
    click(/Beginner/);
    await flush();
    click('Skip');
    expect(replay).toHaveFocus();
  });
});

function Host() {
  const [shown, setShown] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setShown(true)}>
        show
      </button>
      {shown && <OnboardingWizard onComplete={() => setShown(false)} />}
    </>
  );
}
