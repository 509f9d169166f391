// The first-run wizard: which language, which goal and level, then a first deck and the tour offer.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { capture } from '../analytics/analytics';
import { useT } from '../i18n/catalogue';
import { errorText } from '../ipc/errorText';
import { petAnimationSet } from '../pets/registry';
import { useSettingsStore } from '../stores/settingsStore';
import { Button } from '../widgets/Button';
import { CuteIcon } from '../widgets/CuteIcon';
import { PetLottie } from '../widgets/PetLottie';
import { focusFirstIn, useDialogFocus } from '../widgets/useDialogFocus';
import { chooseLevel, chooseToeicBand, type Level, type StudyLanguage, type ToeicBand } from './wizardActions';
import { GoalCard, LangCard, LevelCard } from './WizardCards';

export type WizardStep = 'welcome' | 'language' | 'goal' | 'level' | 'toeicBand' | 'tour';

export interface WizardResult {
  startTour: boolean;
  chosenLang: StudyLanguage;
}

const MASCOTS: Record<WizardStep, ['happy' | 'idle' | 'learning', number]> = {
  welcome: ['happy', 96],
  language: ['idle', 84],
  goal: ['idle', 84],
  level: ['learning', 84],
  toeicBand: ['learning', 84],
  tour: ['happy', 112],
};

const WELCOME_FEATURES = [
  { id: 'pet', icon: 'pet', title: 'onbFeatPetTitle', body: 'onbFeatPetBody' },
  { id: 'srs', icon: 'bolt', title: 'onbFeatSrsTitle', body: 'onbFeatSrsBody' },
  { id: 'modes', icon: 'target', title: 'onbFeatModesTitle', body: 'onbFeatModesBody' },
  { id: 'lang', icon: 'vocab', title: 'onbFeatLangTitle', body: 'onbFeatLangBody' },
] as const;

const LEVELS: { level: Level; title: 'onbLevelBeginner' | 'onbLevelIntermediate' | 'onbLevelAdvanced'; sub: 'onbLevelBeginnerSub' | 'onbLevelIntermediateSub' | 'onbLevelAdvancedSub' }[] = [
  { level: 'beginner', title: 'onbLevelBeginner', sub: 'onbLevelBeginnerSub' },
  { level: 'intermediate', title: 'onbLevelIntermediate', sub: 'onbLevelIntermediateSub' },
  { level: 'advanced', title: 'onbLevelAdvanced', sub: 'onbLevelAdvancedSub' },
];

const BANDS: { band: ToeicBand; sub: 'onbToeicBand400Sub' | 'onbToeicBand500Sub' | 'onbToeicBand600Sub' | 'onbToeicBand700Sub' }[] = [
  { band: '400', sub: 'onbToeicBand400Sub' },
  { band: '500', sub: 'onbToeicBand500Sub' },
  { band: '600', sub: 'onbToeicBand600Sub' },
  { band: '700', sub: 'onbToeicBand700Sub' },
];

export function OnboardingWizard({ onComplete }: { onComplete: (result: WizardResult) => void }) {
  const T = useT();
  const [step, setStep] = useState<WizardStep>('welcome');
  const [lang, setLang] = useState<StudyLanguage>('en');
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const completed = useRef(false);
  const card = useRef<HTMLDivElement>(null);
  const [clip, size] = MASCOTS[step];
  // It has no close control: Escape does nothing, and the user leaves only through the last step.
  useDialogFocus(card, true, () => undefined);
  useEffect(() => {
    // The control that moved on to this step is gone with the last one.
    if (card.current && !card.current.contains(document.activeElement)) focusFirstIn(card.current);
  }, [step]);

  const run = async (work: () => Promise<void>) => {
    setBusy(true);
    setFailure(null);
    try {
      await work();
      setStep('tour');
    } catch (error) {
      setFailure(errorText(error, T, [], 'vocabSaveFailed'));
    } finally {
      setBusy(false);
    }
  };

  const goTo = (to: WizardStep) => {
    setFailure(null);
    setStep(to);
  };

  const finish = (startTour: boolean) => {
    if (completed.current) return;
    completed.current = true;
    useSettingsStore.getState().setHasOnboarded(true);
    if (startTour) capture('onboarding_tour_started', { method: 'tour', language: lang });
    else capture('onboarding_completed', { method: 'wizard', language: lang });
    onComplete({ startTour, chosenLang: lang });
  };

  const back = (to: WizardStep) => (
    <button type="button" className="link-button wizard__back" onClick={() => goTo(to)}>
      {T.onbBack}
    </button>
  );

  let body: ReactNode;
  switch (step) {
    case 'welcome':
      body = (
        <>
          <Heading title={T.onbWelcomeTitle} sub={T.onbWelcomeBody} />
          <ul className="wizard__features">
            {WELCOME_FEATURES.map((feature) => (
              <li key={feature.id}>
                <CuteIcon name={feature.icon} size={18} />
                <div>
                  <div className="wizard__feature-title">{T[feature.title]}</div>
                  <div className="wizard__feature-body">{T[feature.body]}</div>
                </div>
              </li>
            ))}
          </ul>
          <Button
            className="wizard__wide"
            onClick={() => {
              capture('onboarding_started');
              setStep('language');
            }}
          >
            {T.onbWelcomeStart}
          </Button>
        </>
      );
      break;
    case 'language':
      body = (
        <>
          <Heading title={T.onbLangTitle} sub={T.onbLangSubtitle} />
          <div className="wizard__pair">
            {(['en', 'zh'] as const).map((choice) => (
              <LangCard
                key={choice}
                lang={choice}
                title={choice === 'en' ? T.onbLangEnglish : T.onbLangChinese}
                sub={choice === 'en' ? T.onbLangEnglishSub : T.onbLangChineseSub}
                onClick={() => {
                  setLang(choice);
                  capture('onboarding_language_selected', { language: choice });
                  setStep(choice === 'en' ? 'goal' : 'level');
                }}
              />
            ))}
          </div>
        </>
      );
      break;
    case 'goal':
      body = (
        <>
          <Heading title={T.onbGoalTitle} sub={T.onbGoalSubtitle} />
          <div className="wizard__pair">
            {(['general', 'toeic'] as const).map((goal) => (
              <GoalCard
                key={goal}
                Icon={goal === 'general' ? 'vocab' : 'target'}
                title={goal === 'general' ? T.onbGoalGeneral : T.onbGoalToeic}
                sub={goal === 'general' ? T.onbGoalGeneralSub : T.onbGoalToeicSub}
                onClick={() => {
                  capture('onboarding_goal_selected', { language: lang, goal });
                  setStep(goal === 'toeic' ? 'toeicBand' : 'level');
                }}
              />
            ))}
          </div>
          {back('language')}
        </>
      );
      break;
    case 'level':
      body = (
        <>
          <Heading title={T.onbLevelTitle} sub={T.onbLevelSubtitle} />
          <div className="wizard__list" aria-busy={busy}>
            {LEVELS.map(({ level, title, sub }) => (
              <LevelCard key={level} title={T[title]} sub={T[sub]} onClick={() => !busy && void run(() => chooseLevel(lang, level))} />
            ))}
          </div>
          <Failure text={failure} />
          {back(lang === 'en' ? 'goal' : 'language')}
        </>
      );
      break;
    case 'toeicBand':
      body = (
        <>
          <Heading title={T.onbToeicBandTitle} sub={T.onbToeicBandSubtitle} />
          <div className="wizard__grid" aria-busy={busy}>
            {BANDS.map(({ band, sub }) => (
              <LevelCard key={band} title={`TOEIC ${band}`} sub={T[sub]} onClick={() => !busy && void run(() => chooseToeicBand(band))} />
            ))}
          </div>
          <Failure text={failure} />
          {back('goal')}
        </>
      );
      break;
    case 'tour':
      body = (
        <>
          <Heading title={T.onbTourTitle} sub={T.onbTourBody} />
          <Button className="wizard__wide" onClick={() => finish(true)}>
            {T.onbTourStart}
          </Button>
          <button type="button" className="link-button wizard__skip" onClick={() => finish(false)}>
            {T.onbTourSkip}
          </button>
        </>
      );
      break;
  }

  return (
    <div className="wizard" role="dialog" aria-modal="true" aria-label={T.onbWelcomeTitle} data-step={step}>
      <div className="wizard__card" ref={card}>
        <PetLottie path={petAnimationSet('default')[clip]} size={size} className="wizard__mascot" />
        {body}
      </div>
    </div>
  );
}

function Failure({ text }: { text: string | null }) {
  return text ? (
    <p className="wizard__failure" role="alert">
      {text}
    </p>
  ) : null;
}

function Heading({ title, sub }: { title: string; sub: string }) {
  return (
    <>
      <h2 className="wizard__title">{title}</h2>
      <p className="wizard__sub">{sub}</p>
    </>
  );
}
