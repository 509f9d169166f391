// The vocabulary page of the settings window: decks, learning and mastered, in either study language.
import { useState } from 'react';
import { capture } from '../analytics/analytics';
import type { StudyLang } from '../decks/deckRules';
import { useT } from '../i18n/catalogue';
import { PanelContainer } from '../widgets/layout';
import { TabBar } from '../widgets/TabBar';
import { MyVocabPanel } from './MyVocabPanel';
import { VocabManager } from './VocabManager';
import { VocabSegments } from './VocabSegments';

export interface VocabAction {
  action: string;
  nonce: number;
}

export interface VocabPageProps {
  subtab: number;
  onSubtabChange: (subtab: number) => void;
  action: VocabAction | null;
  onActionHandled: (nonce: number) => void;
  studyLangOverride?: StudyLang;
}

export function VocabPage({ subtab, onSubtabChange, action, onActionHandled, studyLangOverride }: VocabPageProps) {
  const T = useT();
  const [lang, setLang] = useState<StudyLang>(studyLangOverride ?? 'en');

  const changeLang = (next: StudyLang) => {
    if (next === lang) return;
    setLang(next);
    capture('vocab_language_switched', { lang: next });
  };

  return (
    <PanelContainer wide>
      <div className="vocab-page__header">
        <TabBar
          tabs={[{ label: T.vocabTabDecks }, { label: T.vocabTabLearning }, { label: T.vocabTabMastered }]}
          active={subtab}
          onChange={onSubtabChange}
        />
        {/* The learner's own lists hold both languages: the switch only chooses the decks. */}
        {subtab === 0 && <VocabSegments lang={lang} onLangChange={changeLang} T={T} />}
      </div>
      {subtab === 1 ? (
        <MyVocabPanel list="learning" />
      ) : subtab === 2 ? (
        <MyVocabPanel list="mastered" />
      ) : (
        <VocabManager key={lang} action={action} onActionHandled={onActionHandled} lang={lang} />
      )}
    </PanelContainer>
  );
}
