import { capture, registerSuperProps } from '../analytics/analytics';
import { broadcast } from '../events/bridge';
import { useT } from '../i18n/catalogue';
import { useSettingsStore, type Language } from '../stores/settingsStore';
import { Button } from '../widgets/Button';
import { Card, SectionHeading } from '../widgets/layout';

const CHOICES: { language: Language; flag: string; labelKey: 'settingsLangEn' | 'settingsLangVi' }[] = [
  { language: 'en', flag: '🇺🇸', labelKey: 'settingsLangEn' },
  { language: 'vi', flag: '🇻🇳', labelKey: 'settingsLangVi' },
];

export function LanguageSettingsPanel() {
  const T = useT();
  const current = useSettingsStore((state) => state.language);
  const setLanguage = useSettingsStore((state) => state.setLanguage);

  const choose = (language: Language) => {
    setLanguage(language);
    broadcast('app://language-changed', { language });
    capture('language_changed', { language });
    registerSuperProps({ language });
  };

  return (
    <section>
      <SectionHeading>{T.settingsHeadingLanguage}</SectionHeading>
      <Card className="language-panel__choices">
        {CHOICES.map(({ language, flag, labelKey }) => (
          <Button
            key={language}
            variant="secondary"
            className="language-panel__choice"
            aria-pressed={language === current}
            onClick={() => choose(language)}
          >
            {`${flag} ${T[labelKey]}`}
          </Button>
        ))}
      </Card>
    </section>
  );
}
