import { useT } from '../i18n/catalogue';
import { AchievementsPage } from '../progress/AchievementsPage';
import { StatsPage } from '../progress/StatsPage';
import { PanelContainer } from '../widgets/layout';
import { TabBar } from '../widgets/TabBar';

export function ProgressPage({ subtab, onSubtabChange }: { subtab: number; onSubtabChange: (index: number) => void }) {
  const T = useT();
  return (
    <PanelContainer wide>
      <TabBar tabs={[{ label: T.tabStats }, { label: T.tabAchievements }]} active={subtab} onChange={onSubtabChange} />
      {subtab === 1 ? <AchievementsPage /> : <StatsPage />}
    </PanelContainer>
  );
}
