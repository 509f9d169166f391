import { useState } from 'react';
import { APP_VERSION } from '../analytics/config';
import { useT } from '../i18n/catalogue';
import { Button } from '../widgets/Button';
import { Card, SectionHeading, SettingRow } from '../widgets/layout';
import { useUpdateStore } from './updateStore';

export function AboutSettingsPanel() {
  const T = useT();
  const [checking, setChecking] = useState(false);
  const [outcome, setOutcome] = useState<string | null>(null);

  const check = async () => {
    setChecking(true);
    setOutcome(null);
    await useUpdateStore.getState().runCheck();
    setChecking(false);
    const { updateInfo, checkProblem } = useUpdateStore.getState();
    if (checkProblem === 'unavailable') setOutcome(T.settingsUpdateUnavailable);
    else if (checkProblem === 'failed') setOutcome(T.settingsUpdateFailed);
    else if (updateInfo === null) setOutcome(T.settingsUpdateLatest);
  };

  return (
    <section>
      <SectionHeading>{T.settingsHeadingAbout}</SectionHeading>
      <Card className="settings-card">
        <SettingRow
          label={T.settingsVersion}
          description={outcome ? <span className="settings-note settings-note--ok">{outcome}</span> : null}
        >
          <code className="about-panel__version">{APP_VERSION}</code>
          <Button variant="secondary" size="sm" disabled={checking} onClick={check}>
            {checking ? T.settingsUpdateChecking : T.settingsUpdateCheck}
          </Button>
        </SettingRow>
        <SettingRow label={T.settingsAlgorithm} border={false}>
          <span className="about-panel__algorithm">FSRS v5</span>
        </SettingRow>
      </Card>
    </section>
  );
}
