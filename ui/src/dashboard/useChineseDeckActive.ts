import { useEffect, useState } from 'react';
import { listDecks } from '../ipc/commands';
import { inferStudyLang } from '../stores/onboarding';

/** Whether a Chinese deck is switched on, asked once when the page opens. */
export function useChineseDeckActive(): boolean {
  const [active, setActive] = useState(false);
  useEffect(() => {
    let current = true;
    listDecks()
      .then((decks) => current && setActive(inferStudyLang(decks) === 'zh'))
      .catch((error: unknown) => console.error('list_decks failed', error));
    return () => {
      current = false;
    };
  }, []);
  return active;
}
