// The deck list: sections or a flat list, search, and switching decks on and off.
import { m } from 'motion/react';
import { useCallback, useMemo, useState } from 'react';
import { t, useT } from '../i18n/catalogue';
import type { DeckInfo } from '../ipc/records';
import { CuteIcon } from '../widgets/CuteIcon';
import { DeckAddConfirm, ConfirmPresence, LanguageSwitchConfirm } from './DeckConfirmDialogs';
import {
  additiveStudyConflict,
  deckDisplayName,
  deckGroup,
  filterDeckSections,
  langOf,
  needsLanguageConfirm,
  orderDecksForDisplay,
  type DeckSection,
  type FilledSection,
  type StudyLang,
} from './deckRules';
import { DeckRow, type DeckCta } from './DeckRow';
import { useDeckList, type DeckListCallbacks } from './useDeckList';

export interface DeckSelectorProps extends DeckListCallbacks {
  onViewDeck?: (deck: DeckInfo) => void;
  sections?: readonly DeckSection[];
  groupFilter?: string;
  query?: string;
  collapseAfter?: number;
  ctaVariant?: DeckCta;
  confirmAddDeck?: boolean;
}

type Pending = { kind: 'language'; deck: DeckInfo; toLang: StudyLang } | { kind: 'add'; deck: DeckInfo };

function inGroupFilter(deck: DeckInfo, groupFilter: string | undefined): boolean {
  if (groupFilter === undefined) return true;
  const group = deckGroup(deck);
  if (groupFilter === 'topic' || groupFilter === 'chinese' || groupFilter === 'toeic') return group === groupFilter;
  return group === 'oxford' || group === 'mine';
}

export function DeckSelector({
  onActiveDecksChange,
  onDecksLoaded,
  onViewDeck,
  sections,
  groupFilter,
  query = '',
  collapseAfter = 6,
  ctaVariant = 'toggle',
  confirmAddDeck = false,
}: DeckSelectorProps) {
  const T = useT();
  const { decks, loading, apply } = useDeckList({ onActiveDecksChange, onDecksLoaded });
  const [pending, setPending] = useState<Pending | null>(null);

  const onToggle = useCallback(
    (deck: DeckInfo) => {
      const on = !deck.is_active;
      if (on && needsLanguageConfirm(decks, deck)) {
        setPending({ kind: 'language', deck, toLang: langOf(deck.level) });
        return;
      }
      if (on && confirmAddDeck && additiveStudyConflict(decks, deck)) {
        setPending({ kind: 'add', deck });
        return;
      }
      void apply(deck, on);
    },
    [decks, confirmAddDeck, apply],
  );

  const confirm = () => {
    if (pending) void apply(pending.deck, true);
    setPending(null);
  };

  if (loading) return <div className="deck-placeholder" aria-busy="true" />;

  return (
    <div className="deck-selector">
      {sections ? (
        <SectionedDecks
          decks={decks}
          sections={sections}
          query={query}
          collapseAfter={collapseAfter}
          cta={ctaVariant}
          onToggle={onToggle}
          onViewDeck={onViewDeck}
        />
      ) : (
        <>
          <div className="deck-selector__title">{T.vocabDecksTitle}</div>
          <div className="deck-selector__subtitle">{T.vocabDecksSubtitle}</div>
          <m.div className="deck-selector__cards" initial={{ opacity: 0, y: -6 }} animate={{ opacity: 1, y: 0 }} transition={{ duration: 0.2 }}>
            {orderDecksForDisplay(decks.filter((deck) => inGroupFilter(deck, groupFilter))).map((deck) => (
              <DeckRow key={deck.id} deck={deck} T={T} cta={ctaVariant} onToggle={onToggle} onViewDeck={onViewDeck} />
            ))}
          </m.div>
        </>
      )}
      <ConfirmPresence>
        {pending?.kind === 'language' && (
          <LanguageSwitchConfirm key="language" toLang={pending.toLang} T={T} onConfirm={confirm} onCancel={() => setPending(null)} />
        )}
        {pending?.kind === 'add' && (
          <DeckAddConfirm key="add" deckName={deckDisplayName(pending.deck)} T={T} onConfirm={confirm} onCancel={() => setPending(null)} />
        )}
      </ConfirmPresence>
    </div>
  );
}

function SectionedDecks({
  decks,
  sections,
  query,
  collapseAfter,
  cta,
  onToggle,
  onViewDeck,
}: {
  decks: DeckInfo[];
  sections: readonly DeckSection[];
  query: string;
  collapseAfter: number;
  cta: DeckCta;
  onToggle: (deck: DeckInfo) => void;
  onViewDeck?: (deck: DeckInfo) => void;
}) {
  const T = useT();
  const [openChoice, setOpenChoice] = useState<Record<string, boolean>>({});
  const [expanded, setExpanded] = useState<Record<string, boolean>>({});
  const searching = query.trim() !== '';
  const shown = useMemo<FilledSection[]>(
    () =>
      filterDeckSections(
        sections.map((section) => ({
          ...section,
          decks: orderDecksForDisplay(decks.filter((deck) => deckGroup(deck) === section.group)),
        })),
        query,
      ),
    [decks, sections, query],
  );

  if (shown.length === 0) {
    return <div className="deck-selector__empty">{t(T.vocabNoDeckMatches, { q: query.trim() })}</div>;
  }
  const anyActive = shown.some((section) => section.decks.some((deck) => deck.is_active));
  const openByDefault = (section: FilledSection, index: number) =>
    section.decks.some((deck) => deck.is_active) || (!anyActive && index === 0);

  return (
    <>
      {shown.map((section, index) => {
        const open = searching || (openChoice[section.group] ?? openByDefault(section, index));
        const collapsible = !searching && section.decks.length > collapseAfter;
        const rows = collapsible && !expanded[section.group] ? section.decks.slice(0, collapseAfter) : section.decks;
        return (
          <div key={section.group} className="deck-section" data-deck-group={section.group}>
            <button
              type="button"
              className="deck-section__header"
              aria-expanded={open}
              onClick={() => setOpenChoice((choices) => ({ ...choices, [section.group]: !open }))}
            >
              <span className={`deck-section__chevron ${open ? 'deck-section__chevron--open' : ''}`.trim()}>
                <CuteIcon name="chevron-right" size={11} />
              </span>
              <span className="deck-section__heading">{section.heading}</span>
              <span className="deck-section__count">{t(T.deckGroupCount, { n: section.decks.length })}</span>
            </button>
            {open && (
              <div className="deck-section__box">
                {rows.map((deck) => (
                  <DeckRow key={deck.id} deck={deck} T={T} cta={cta} inList onToggle={onToggle} onViewDeck={onViewDeck} />
                ))}
                {collapsible && (
                  <button
                    type="button"
                    className="deck-section__more"
                    onClick={() => setExpanded((state) => ({ ...state, [section.group]: !state[section.group] }))}
                  >
                    {expanded[section.group]
                      ? T.vocabShowLessDecks
                      : t(T.vocabShowMoreDecks, { n: section.decks.length - collapseAfter })}
                  </button>
                )}
              </div>
            )}
          </div>
        );
      })}
    </>
  );
}
