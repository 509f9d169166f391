import { useCallback, useState } from 'react';
import { AccountPanel } from '../account/AccountPanel';
import { capture } from '../analytics/analytics';
import { PetDashboard } from '../dashboard/PetDashboard';
import { subscription, useSubscriptions } from '../events/useSubscriptions';
import { QuizTab } from '../quiz/QuizTab';
import { VocabPage, type VocabAction } from '../vocab/VocabPage';
import { CelebrationHost } from '../widgets/CelebrationHost';
import { PanelContainer } from '../widgets/layout';
import { AboutSettingsPanel } from './AboutSettingsPanel';
import { GeneralSettingsPanel } from './GeneralSettingsPanel';
import { LanguageSettingsPanel } from './LanguageSettingsPanel';
import { analyticsTab, DEFAULT_ROUTE, resolveTarget, type Route } from './navigation';
import { ProgressPage } from './ProgressPage';
import { SidebarNav } from './SidebarNav';
import { SupportSettingsPanel } from './SupportSettingsPanel';
import { useUpdateChecks } from './useUpdateChecks';

export function SettingsWindow() {
  const [route, setRoute] = useState<Route>(DEFAULT_ROUTE);
  const [vocabAction, setVocabAction] = useState<VocabAction | null>(null);

  const navigate = useCallback((target: string) => {
    const next = resolveTarget(target);
    setRoute(next);
    capture('tab_changed', { tab: analyticsTab(next) });
  }, []);
  const setSubtab = useCallback((subtab: number) => setRoute((current) => ({ ...current, subtab })), []);

  useUpdateChecks();
  useSubscriptions(() => [
    subscription('settings://open-vocab', (payload) => {
      navigate('vocab');
      setVocabAction({ action: payload?.action ?? 'vocab', nonce: Date.now() });
    }),
  ]);

  return (
    <div className="settings-window">
      <CelebrationHost />
      <SidebarNav page={route.page} navigate={navigate} />
      <div className="settings-main">
        <PageBody route={route} setSubtab={setSubtab} vocabAction={vocabAction} />
      </div>
    </div>
  );
}

function PageBody({
  route,
  setSubtab,
  vocabAction,
}: {
  route: Route;
  setSubtab: (subtab: number) => void;
  vocabAction: VocabAction | null;
}) {
  switch (route.page) {
    case 'vocab':
      return <VocabPage subtab={route.subtab} onSubtabChange={setSubtab} action={vocabAction} />;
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
