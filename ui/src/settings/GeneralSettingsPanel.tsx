import { capture, setAnalyticsEnabled } from '../analytics/analytics';
import { useT } from '../i18n/catalogue';
import { setAutostart } from '../ipc/commands';
import { openUrl } from '../ipc/shell';
import { useSettingsStore } from '../stores/settingsStore';
import { Card, SectionHeading, SettingRow } from '../widgets/layout';
import { Toggle } from '../widgets/Toggle';
import { WEBSITE_URL } from './links';

export function GeneralSettingsPanel() {
  const T = useT();
  const autostartEnabled = useSettingsStore((state) => state.autostartEnabled);
  const analyticsEnabled = useSettingsStore((state) => state.analyticsEnabled);

  const changeAutostart = async (enabled: boolean) => {
    try {
      await setAutostart(enabled);
    } catch (error) {
      console.error('Autostart toggle failed:', error);
      return;
    }
    useSettingsStore.getState().setAutostartEnabled(enabled);
    capture('autostart_toggled', { enabled });
  };

  const changeAnalytics = (enabled: boolean) => {
    useSettingsStore.getState().setAnalyticsEnabled(enabled);
    setAnalyticsEnabled(enabled);
    if (enabled) capture('analytics_enabled');
  };

  const openPolicy = () => {
    try {
      openUrl(`${WEBSITE_URL}/privacy`);
    } catch (error) {
      console.error('open privacy policy failed', error);
    }
  };

  return (
    <section>
      <SectionHeading icon="settings">{T.settingsHeadingGeneral}</SectionHeading>
      <Card className="settings-card">
        <SettingRow label={T.settingsLaunchAtLogin} description={T.settingsLaunchAtLoginDesc}>
          <Toggle checked={autostartEnabled} onChange={changeAutostart} label={T.settingsLaunchAtLogin} />
        </SettingRow>
        <SettingRow
          label={T.settingsAnalytics}
          description={
            <>
              {T.settingsAnalyticsDesc}{' '}
              <button type="button" className="link-button" onClick={openPolicy}>
                {T.settingsAnalyticsReadPolicy}
              </button>
            </>
          }
          border={false}
        >
          <Toggle checked={analyticsEnabled} onChange={changeAnalytics} label={T.settingsAnalytics} />
        </SettingRow>
      </Card>
    </section>
  );
}
