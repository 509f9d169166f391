import { useRef, useState } from 'react';
import type { Catalogue } from '../i18n/catalogue';
import { CuteIcon } from '../widgets/CuteIcon';
import { useDialogFocus } from '../widgets/useDialogFocus';
import { useDismiss } from '../widgets/useDismiss';

export function MoreActionsMenu({
  T,
  importing,
  onImport,
  onTemplate,
}: {
  T: Catalogue;
  importing: boolean;
  onImport: () => void;
  onTemplate: () => void;
}) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const menu = useRef<HTMLDivElement>(null);

  const close = () => setOpen(false);
  useDismiss(open, [box], close);
  useDialogFocus(menu, open, close, { trap: false });

  const choose = (action: () => void) => {
    setOpen(false);
    action();
  };

  return (
    <div className="more-actions" ref={box}>
      <button type="button" className="more-actions__button" aria-label={T.vocabMoreActions} aria-expanded={open} onClick={() => setOpen(!open)}>
        ⋯
      </button>
      {open && (
        <div className="more-actions__menu" role="menu" ref={menu}>
          <button type="button" role="menuitem" disabled={importing} onClick={() => choose(onImport)}>
            <CuteIcon name="import" size={16} />
            {importing ? T.vocabImporting : T.vocabImportCsv}
          </button>
          <button type="button" role="menuitem" onClick={() => choose(onTemplate)}>
            <CuteIcon name="download" size={16} />
            {T.vocabDownloadTemplate}
          </button>
        </div>
      )}
    </div>
  );
}
