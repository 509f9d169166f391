import { AnimatePresence, m } from 'motion/react';
import { useRef, type ReactNode } from 'react';
import type { Catalogue } from '../i18n/catalogue';
import { useDialogFocus } from '../widgets/useDialogFocus';
import type { StudyLang } from './deckRules';

function ConfirmCard({
  title,
  body,
  cancel,
  confirm,
  onConfirm,
  onCancel,
}: {
  title: string;
  body: ReactNode;
  cancel: string;
  confirm: string;
  onConfirm: () => void;
  onCancel: () => void;
}) {
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, true, onCancel);
  return (
    <m.div
      className="deck-confirm"
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      exit={{ opacity: 0 }}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onCancel();
      }}
    >
      <m.div
        ref={card}
        role="alertdialog"
        aria-modal="true"
        aria-label={title}
        className="deck-confirm__card"
        initial={{ opacity: 0, scale: 0.95, y: 8 }}
        animate={{ opacity: 1, scale: 1, y: 0 }}
        exit={{ opacity: 0, scale: 0.95, y: 8 }}
        transition={{ type: 'spring', stiffness: 500, damping: 32 }}
      >
        <div className="deck-confirm__title">{title}</div>
        <p className="deck-confirm__body">{body}</p>
        <div className="deck-confirm__buttons">
          <button type="button" className="deck-confirm__cancel" onClick={onCancel}>
            {cancel}
          </button>
          <button type="button" className="deck-confirm__confirm" onClick={onConfirm}>
            {confirm}
          </button>
        </div>
      </m.div>
    </m.div>
  );
}

interface Choice {
  onConfirm: () => void;
  onCancel: () => void;
  T: Catalogue;
}

export function LanguageSwitchConfirm({ toLang, onConfirm, onCancel, T }: Choice & { toLang: StudyLang }) {
  return (
    <ConfirmCard
      title={T.langSwitchTitle}
      body={toLang === 'zh' ? T.langSwitchToZhBody : T.langSwitchToEnBody}
      cancel={T.langSwitchCancel}
      confirm={T.langSwitchConfirm}
      onConfirm={onConfirm}
      onCancel={onCancel}
    />
  );
}

export function DeckAddConfirm({ deckName, onConfirm, onCancel, T }: Choice & { deckName: string }) {
  return (
    <ConfirmCard
      title={T.deckAddTitle}
      body={T.deckAddBody.replace('{deck}', () => deckName)}
      cancel={T.deckAddCancel}
      confirm={T.deckAddConfirm}
      onConfirm={onConfirm}
      onCancel={onCancel}
    />
  );
}

export { AnimatePresence as ConfirmPresence };
