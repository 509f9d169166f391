import { useEffect, useRef, useState } from 'react';
import { capture } from '../analytics/analytics';
import { broadcast } from '../events/bridge';
import { t, useT } from '../i18n/catalogue';
import { openUrl } from '../ipc/shell';
import { LicencesLink } from '../licences/LicencesView';
import { Button } from '../widgets/Button';
import { Card, SectionHeading, SettingRow } from '../widgets/layout';
import { copyText } from './copyText';
import { COMMUNITY_GROUP_URL, FANPAGE_URL, SUPPORT_EMAIL } from './links';

export const COPY_NOTICE_MS = 4000;

function open(url: string) {
  try {
    openUrl(url);
  } catch (error) {
    console.error('open url failed', error);
  }
}

export function SupportSettingsPanel() {
  const T = useT();
  const [copied, setCopied] = useState<boolean | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(timer.current), []);

  const copy = async () => {
    const ok = await copyText(SUPPORT_EMAIL);
    setCopied(ok);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setCopied(null), COPY_NOTICE_MS);
  };

  const replayTour = () => {
    capture('onboarding_started', { source: 'replay' });
    broadcast('settings://start-onboarding', null);
  };

  return (
    <section>
      <SectionHeading>{T.settingsHeadingSupport}</SectionHeading>
      <p className="support-panel__intro">{T.settingsSupportDesc}</p>
      <Card className="settings-card">
        <SettingRow
          label={T.settingsSupportEmail}
          description={
            <>
              <span className="support-panel__address">{SUPPORT_EMAIL}</span>
              {copied !== null && (
                <span className="settings-note settings-note--ok" role="status">
                  {copied ? T.settingsSupportEmailCopied : t(T.settingsSupportEmailManual, { email: SUPPORT_EMAIL })}
                </span>
              )}
            </>
          }
        >
          <Button variant="secondary" size="sm" icon="mail" onClick={copy}>
            {T.settingsSupportEmailCopy}
          </Button>
        </SettingRow>
        <SettingRow label={T.settingsSupportFanpage} description={T.settingsSupportFanpageDesc}>
          <Button variant="secondary" size="sm" icon="facebook" onClick={() => open(FANPAGE_URL)}>
            {T.settingsSupportOpen}
          </Button>
        </SettingRow>
        <SettingRow label={T.settingsSupportGroup} description={T.settingsSupportGroupDesc}>
          <Button variant="secondary" size="sm" icon="facebook" onClick={() => open(COMMUNITY_GROUP_URL)}>
            {T.settingsSupportOpen}
          </Button>
        </SettingRow>
        <SettingRow label={T.settingsReplayTour}>
          <Button variant="secondary" size="sm" onClick={replayTour}>
            {T.settingsReplayTour}
          </Button>
        </SettingRow>
        <LicencesLink border={false} />
      </Card>
    </section>
  );
}
