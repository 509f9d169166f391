import { m } from 'motion/react';
import { useEffect, useRef } from 'react';
import type { Catalogue } from '../i18n/catalogue';
import type { StudyLang } from '../decks/deckRules';
import { Flag } from '../quiz/CardDetails';
import { nextTabIndex } from '../widgets/tabKeys';

const LANGS: { lang: StudyLang; key: 'vocabGroupEnglish' | 'vocabGroupChinese' }[] = [
  { lang: 'en', key: 'vocabGroupEnglish' },
  { lang: 'zh', key: 'vocabGroupChinese' },
];

export function VocabSegments({ lang, onLangChange, T }: { lang: StudyLang; onLangChange: (lang: StudyLang) => void; T: Catalogue }) {
  const buttons = useRef<(HTMLButtonElement | null)[]>([]);
  const focusSelected = useRef(false);
  const selected = LANGS.findIndex((entry) => entry.lang === lang);

  useEffect(() => {
    if (!focusSelected.current) return;
    focusSelected.current = false;
    buttons.current[selected]?.focus();
  }, [selected]);

  return (
    <div className="vocab-segments" role="tablist" aria-label={`${T.vocabGroupEnglish} / ${T.vocabGroupChinese}`}>
      {LANGS.map((entry, index) => {
        const active = index === selected;
        return (
          <button
            key={entry.lang}
            ref={(element) => {
              buttons.current[index] = element;
            }}
            type="button"
            role="tab"
            aria-selected={active}
            tabIndex={active ? 0 : -1}
            className={`vocab-segments__button vocab-segments__button--${entry.lang} ${active ? 'vocab-segments__button--active' : ''}`.trim()}
            onClick={() => onLangChange(entry.lang)}
            onKeyDown={(event) => {
              const next = nextTabIndex(event.key, index, LANGS.length);
              if (next === null) return;
              event.preventDefault();
              if (next === selected) return;
              focusSelected.current = true;
              onLangChange(LANGS[next].lang);
            }}
          >
            {active && <m.span layoutId="vocab-segment" className="vocab-segments__indicator" />}
            <span className="vocab-segments__label">
              <Flag lang={entry.lang} />
              {T[entry.key]}
            </span>
          </button>
        );
      })}
    </div>
  );
}
