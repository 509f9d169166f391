import { useState } from 'react';
import { APP_VERSION } from '../analytics/config';
import { useT } from '../i18n/catalogue';
import { Button } from '../widgets/Button';
import { Card, SectionHeading, SettingRow } from '../widgets/layout';
import { useUpdateStore } from './updateStore';

export function AboutSettingsPanel() {
  const T = useT();
  const [checking, setChecking] = useState(false);
  const [latest, setLatest] = useState(false);

  const check = async () => {
    setChecking(true);
    setLatest(false);
    await useUpdateStore.getState().runCheck();
    setChecking(false);
    setLatest(useUpdateStore.getState().updateInfo === null);
  };

  return (
    <section>
      <SectionHeading>{T.settingsHeadingAbout}</SectionHeading>
      <Card className="settings-card">
        <SettingRow
          label={T.settingsVersion}
          description={latest ? <span className="settings-note settings-note--ok">{T.settingsUpdateLatest}</span> : null}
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
