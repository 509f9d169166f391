import { memo } from 'react';
import type { Catalogue } from '../i18n/catalogue';
import { useFormatNumber } from '../i18n/numbers';
import type { DeckInfo } from '../ipc/records';
import { CuteIcon } from '../widgets/CuteIcon';
import { badgeLabel, deckDisplayName, isTopic } from './deckRules';

export type DeckCta = 'toggle' | 'button';

export interface DeckRowProps {
  deck: DeckInfo;
  onToggle: (deck: DeckInfo) => void;
  onViewDeck?: (deck: DeckInfo) => void;
  T: Catalogue;
  cta?: DeckCta;
  inList?: boolean;
}

function Badge({ level }: { level: string }) {
  if (isTopic(level)) return <CuteIcon name="book" size={18} />;
  return <>{level === 'starter' ? 'Starter' : badgeLabel(level)}</>;
}

function ProgressBar({ pct, className }: { pct: number; className: string }) {
  return (
    <span className={`deck-progress ${className}`}>
      <span className="deck-progress__fill" style={{ width: `max(4px, ${pct}%)` }} />
    </span>
  );
}

export const DeckRow = memo(function DeckRow({ deck, onToggle, onViewDeck, T, cta = 'toggle', inList = false }: DeckRowProps) {
  const active = deck.is_active;
  const dim = cta === 'toggle' && !active;
  const pct = deck.card_count > 0 ? Math.round((deck.learned_count / deck.card_count) * 100) : 0;
  const state = active ? 'active' : dim ? 'dim' : 'idle';
  const format = useFormatNumber();
  const counts = `${format(deck.card_count)} ${T.deckWordsUnit} · ${format(deck.learned_count)} ${T.vocabDecksLearned}`;

  return (
    <div className={`deck-row deck-row--${inList ? 'list' : 'card'} deck-row--${state}`} data-deck-level={deck.level}>
      <span className={`deck-row__badge deck-row__badge--${state}${deck.level === 'starter' ? ' deck-row__badge--long' : ''}`}>
        <Badge level={deck.level} />
      </span>
      <div className="deck-row__middle">
        <div className="deck-row__name">
          {deckDisplayName(deck)}
          {active && <span className="deck-row__studying">{T.deckStudying}</span>}
        </div>
        <div className="deck-row__counts">
          {counts}
          {inList && deck.learned_count > 0 && (
            <>
              <ProgressBar pct={pct} className="deck-progress--inline" />
              {`${pct}%`}
            </>
          )}
          {!inList && cta === 'button' && pct > 0 && ` · ${pct}%`}
        </div>
        {!inList && cta === 'button' && deck.card_count > 0 && <ProgressBar pct={pct} className="deck-progress--wide" />}
      </div>
      {!inList && cta === 'toggle' && (
        <div className="deck-row__side">
          {pct > 0 && `${pct}%`}
          {deck.card_count > 0 && <ProgressBar pct={pct} className="deck-progress--thin" />}
        </div>
      )}
      <div className="deck-row__controls">
        <button type="button" className="deck-row__view" aria-label={T.vocabViewDeck} onClick={() => onViewDeck?.(deck)}>
          <CuteIcon name="book" size={13} />
          <span>{T.vocabViewDeck}</span>
          <CuteIcon name="chevron-right" size={11} />
        </button>
        {cta === 'button' ? (
          active ? (
            <button type="button" className="deck-cta deck-cta--studying" aria-label={T.onbDeckStudying} onClick={() => onToggle(deck)}>
              <span className="deck-cta__check">
                <CuteIcon name="check" size={14} />
              </span>
              <span className="deck-cta__cross" aria-hidden="true">
                ✕
              </span>
              {T.onbDeckStudying}
            </button>
          ) : (
            <button type="button" className="deck-cta deck-cta--study" aria-label={T.onbDeckStudyThis} onClick={() => onToggle(deck)}>
              {T.onbDeckStudyThis}
            </button>
          )
        ) : (
          <button
            type="button"
            role="switch"
            aria-checked={active}
            aria-label={T.vocabToggleDeck}
            className={`deck-switch ${active ? 'deck-switch--on' : ''}`.trim()}
            onClick={() => onToggle(deck)}
          >
            <span className="deck-switch__knob" />
          </button>
        )}
      </div>
    </div>
  );
});
