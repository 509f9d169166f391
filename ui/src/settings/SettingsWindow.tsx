import { Suspense, useCallback, useEffect, useState } from 'react';
import { useAuthStore } from '../account/authStore';
import { capture } from '../analytics/analytics';
import { PetDashboard } from '../dashboard/PetDashboard';
import { subscription, useSubscriptions } from '../events/useSubscriptions';
import { listDecks } from '../ipc/commands';
import type { WizardResult } from '../onboarding/OnboardingWizard';
import { inferStudyLang, resolveOnboarding } from '../stores/onboarding';
import { useSettingsStore } from '../stores/settingsStore';
import type { VocabAction } from '../vocab/VocabPage';
import { CelebrationHost } from '../widgets/CelebrationHost';
import { PanelContainer } from '../widgets/layout';
import { WriteFailureToast } from '../widgets/WriteFailureToast';
import { AboutSettingsPanel } from './AboutSettingsPanel';
import { GeneralSettingsPanel } from './GeneralSettingsPanel';
import { LanguageSettingsPanel } from './LanguageSettingsPanel';
import { analyticsTab, DEFAULT_ROUTE, resolveTarget, type Route } from './navigation';
import { SidebarNav } from './SidebarNav';
import { SupportSettingsPanel } from './SupportSettingsPanel';
import { useUpdateChecks } from './useUpdateChecks';
import { lazyNamed } from '../app/lazyNamed';

// Pages that are not the first one shown load on first visit.
const VocabPage = lazyNamed(() => import('../vocab/VocabPage'), 'VocabPage');
const AccountPanel = lazyNamed(() => import('../account/AccountPanel'), 'AccountPanel');
const QuizTab = lazyNamed(() => import('../quiz/QuizTab'), 'QuizTab');
const ProgressPage = lazyNamed(() => import('./ProgressPage'), 'ProgressPage');
// Shown once to a new user, after the first paint.
const OnboardingWizard = lazyNamed(() => import('../onboarding/OnboardingWizard'), 'OnboardingWizard');
const FeatureTour = lazyNamed(() => import('../onboarding/FeatureTour'), 'FeatureTour');

export function SettingsWindow() {
  const [route, setRoute] = useState<Route>(DEFAULT_ROUTE);
  const [vocabAction, setVocabAction] = useState<VocabAction | null>(null);
  const [wizardShown, setWizardShown] = useState(false);
  const [tourLang, setTourLang] = useState<'en' | 'zh' | null>(null);

  const navigate = useCallback((target: string) => {
    const next = resolveTarget(target);
    setRoute(next);
    capture('tab_changed', { tab: analyticsTab(next) });
  }, []);
  const setSubtab = useCallback((subtab: number) => setRoute((current) => ({ ...current, subtab })), []);
  const onVocabActionHandled = useCallback(
    (nonce: number) => setVocabAction((pending) => (pending?.nonce === nonce ? null : pending)),
    [],
  );

  useEffect(() => {
    let mounted = true;
    void (async () => {
      const choice = await resolveOnboarding();
      if (!mounted) return;
      if (choice === 'wizard') setWizardShown(true);
      if (choice !== 'tour') return;
      const lang = inferStudyLang(await listDecks().catch(() => []));
      if (mounted) setTourLang(lang);
    })();
    return () => {
      mounted = false;
    };
  }, []);

  // The side bar names the account: read its profile whenever another account signs in.
  const signedInEmail = useAuthStore((state) => (state.phase === 'authed' ? state.email : null));
  useEffect(() => {
    if (signedInEmail !== null) void useAuthStore.getState().loadProfile();
  }, [signedInEmail]);

  const onWizardComplete = useCallback(({ startTour, chosenLang }: WizardResult) => {
    setWizardShown(false);
    if (startTour) setTourLang(chosenLang);
  }, []);
  const onTourFinish = useCallback((shown: boolean) => {
    setTourLang(null);
    if (shown) useSettingsStore.getState().setHasOnboarded(true);
  }, []);

  useUpdateChecks();
  useSubscriptions(() => [
    subscription('settings://start-onboarding', () => setWizardShown(true)),
    subscription('settings://open-vocab', (payload) => {
      navigate('vocab');
      setVocabAction({ action: payload?.action ?? 'vocab', nonce: Date.now() });
    }),
  ]);

  return (
    <div className="settings-window">
      <Suspense fallback={null}>
        {wizardShown && <OnboardingWizard onComplete={onWizardComplete} />}
        {tourLang && <FeatureTour chosenLang={tourLang} setActiveTab={navigate} onFinish={onTourFinish} />}
      </Suspense>
      <CelebrationHost />
      <WriteFailureToast />
      <SidebarNav page={route.page} navigate={navigate} />
      <div className="settings-main">
        <Suspense fallback={null}>
          <PageBody
            route={route}
            setSubtab={setSubtab}
            vocabAction={vocabAction}
            onVocabActionHandled={onVocabActionHandled}
            tourLang={tourLang}
          />
        </Suspense>
      </div>
    </div>
  );
}

function PageBody({
  route,
  setSubtab,
  vocabAction,
  onVocabActionHandled,
  tourLang,
}: {
  route: Route;
  setSubtab: (subtab: number) => void;
  vocabAction: VocabAction | null;
  onVocabActionHandled: (nonce: number) => void;
  tourLang: 'en' | 'zh' | null;
}) {
  switch (route.page) {
    case 'vocab':
      return (
        <VocabPage
          subtab={route.subtab}
          onSubtabChange={setSubtab}
          action={vocabAction}
          onActionHandled={onVocabActionHandled}
          studyLangOverride={tourLang ?? undefined}
        />
      );
    case 'quiz':
      return <QuizTab />;
    case 'progress':
      return <ProgressPage subtab={route.subtab} onSubtabChange={setSubtab} />;
    case 'account':
      return <AccountPanel />;
    case 'general':
      return (
        <PanelContainer>
          <GeneralSettingsPanel />
          <LanguageSettingsPanel />
          <AboutSettingsPanel />
        </PanelContainer>
      );
    case 'support':
      return (
        <PanelContainer>
          <SupportSettingsPanel />
        </PanelContainer>
      );
    default:
      return <PetDashboard />;
  }
}
