// The notices of the sources compiled into the program: the deck lists' notice, their source and
// licence links, and the licence texts, which stay in their original language.
import { useState } from 'react';
import { useT } from '../i18n/catalogue';
import { openUrl } from '../ipc/shell';
import { Button } from '../widgets/Button';
import { ModalShell } from '../widgets/ModalShell';
import { SectionHeading, SettingRow } from '../widgets/layout';
import { LICENCE_TEXTS, NOTICE_TEXT, SOURCE_LINKS } from './notices';

export function LicencesView() {
  const T = useT();
  return (
    <section className="licences-view">
      <SectionHeading>{T.licencesHeading}</SectionHeading>
      <p className="licences-view__intro">{T.licencesIntro}</p>
      <h3 className="licences-view__heading">{T.licencesLinksHeading}</h3>
      <ul className="licences-view__links">
        {SOURCE_LINKS.map((link) => (
          <li key={link.url}>
            <button type="button" className="licences-view__link" onClick={() => openUrl(link.url)}>
              {link.label}
            </button>
          </li>
        ))}
      </ul>
      <h3 className="licences-view__heading">{T.licencesNoticeHeading}</h3>
      <pre className="licences-view__text" lang="en">
        {NOTICE_TEXT}
      </pre>
      <h3 className="licences-view__heading">{T.licencesTextsHeading}</h3>
      {LICENCE_TEXTS.map((licence) => (
        <details key={licence.name} className="licences-view__licence">
          <summary>{licence.name}</summary>
          <pre className="licences-view__text" lang="en">
            {licence.text}
          </pre>
        </details>
      ))}
    </section>
  );
}

/** A settings row that opens the licences view over the window. */
export function LicencesLink({ border = true }: { border?: boolean }) {
  const T = useT();
  const [shown, setShown] = useState(false);
  return (
    <>
      <SettingRow label={T.licencesHeading} description={T.licencesRowDesc} border={border}>
        <Button variant="secondary" size="sm" onClick={() => setShown(true)}>
          {T.licencesOpen}
        </Button>
      </SettingRow>
      <ModalShell open={shown} onClose={() => setShown(false)} className="licences-modal">
        <LicencesView />
        <Button variant="secondary" size="sm" onClick={() => setShown(false)}>
          {T.licencesClose}
        </Button>
      </ModalShell>
    </>
  );
}
