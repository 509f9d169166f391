// The centred note shown when the pet finds nothing to eat.
import { m } from 'motion/react';
import { useT } from '../i18n/catalogue';
import { useVocabStore } from '../feeding/vocabStore';
import { openSettingsWindow } from '../ipc/commands';
import { usePetStore } from '../stores/petStore';
import { Button } from '../widgets/Button';
import { PrimaryMonitorCenter } from '../widgets/PrimaryMonitorCenter';

export function EmptyFoodPrompt() {
  const T = useT();
  const fullText = usePetStore((s) => s.noCardsMessage);
  const emptyMessage = useVocabStore((s) => s.emptyFoodMessage);
  const close = () => {
    usePetStore.getState().setNoCardsMessage(null);
    usePetStore.getState().closeEmptyFoodPrompt();
  };
  const open = (action: 'add_word' | 'import_csv') =>
    openSettingsWindow(action)
      .then(() => usePetStore.getState().closeEmptyFoodPrompt())
      .catch((error: unknown) => console.error('Failed to open settings:', error));
  const full = fullText !== null && emptyMessage === null;
  return (
    <PrimaryMonitorCenter>
      <m.div className="empty-food" data-interactive="" role="dialog" initial={{ scale: 0.9 }} animate={{ scale: 1 }}>
        <div className="empty-food__emoji">{full ? '😴' : '😿'}</div>
        <p>{full ? fullText : emptyMessage ?? T.emptyPromptMessage}</p>
        {!full && (
          <div className="empty-food__actions">
            <Button size="sm" onClick={() => void open('add_word')}>
              {T.emptyPromptAddWord}
            </Button>
            <Button size="sm" variant="secondary" onClick={() => void open('import_csv')}>
              {T.emptyPromptImportCsv}
            </Button>
          </div>
        )}
        <Button size="sm" variant="ghost" onClick={close}>
          Close
        </Button>
      </m.div>
    </PrimaryMonitorCenter>
  );
}
