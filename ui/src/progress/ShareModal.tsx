// The share dialog: the card, saved as a picture or shared as a link on a social network.
import { AnimatePresence, m } from 'motion/react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { capture } from '../analytics/analytics';
import { useT } from '../i18n/catalogue';
import { createShareLink, saveShareImage } from '../ipc/commands';
import { errorText } from '../ipc/errorText';
import { logLine } from '../ipc/ipcError';
import { openUrl } from '../ipc/shell';
import { useSettingsStore } from '../stores/settingsStore';
import { Button } from '../widgets/Button';
import { CuteToast } from '../widgets/CuteToast';
import { ModalShell } from '../widgets/ModalShell';
import { ShareCard } from './ShareCard';
import { renderSharePng } from './shareImage';
import {
  buildShareCaption,
  NETWORKS,
  shareComposeUrl,
  sharePayloadToLink,
  type NetworkId,
  type SharePayload,
} from './shareLinks';

export type { SharePayload } from './shareLinks';

export interface ShareModalProps {
  open: boolean;
  onClose: () => void;
  payload: SharePayload | null;
}

function Glyph({ path }: { path: string }) {
  return (
    <svg viewBox="0 0 24 24" width={16} height={16} fill="currentColor" aria-hidden="true">
      <path d={path} />
    </svg>
  );
}

export function ShareModal({ open, onClose, payload }: ShareModalProps) {
  const texts = useT();
  const language = useSettingsStore((state) => state.language);
  const card = useRef<HTMLDivElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const busy = useRef(false);
  const [busyShown, setBusyShown] = useState(false);
  const [menuOpen, setMenuOpen] = useState(false);
  const [toast, setToast] = useState<string | null>(null);
  const dismissToast = useCallback(() => setToast(null), []);

  useEffect(() => {
    if (!menuOpen) return;
    const closeOutside = (event: MouseEvent) => {
      if (!menu.current?.contains(event.target as Node)) setMenuOpen(false);
    };
    document.addEventListener('mousedown', closeOutside);
    return () => document.removeEventListener('mousedown', closeOutside);
  }, [menuOpen]);

  /** Runs one action at a time; a press during an action does nothing. */
  const runExclusive = async (action: () => Promise<void>) => {
    if (busy.current) return;
    busy.current = true;
    setBusyShown(true);
    try {
      await action();
    } finally {
      busy.current = false;
      setBusyShown(false);
    }
  };

  const save = () =>
    runExclusive(async () => {
      if (!card.current) return;
      try {
        const saved = await saveShareImage('talmo-share.png', await renderSharePng(card.current));
        if (saved) setToast(texts.shareSaved);
      } catch (error) {
        console.error('share image save failed:', logLine(error));
        setToast(errorText(error, texts, [], 'vocabSaveFailed'));
      }
    });

  const share = (network: NetworkId) => {
    setMenuOpen(false);
    if (!payload) return;
    void runExclusive(async () => {
      try {
        const link = await createShareLink(sharePayloadToLink(payload, language));
        openUrl(shareComposeUrl(network, buildShareCaption(payload, language, texts), link));
        capture('share_social', { network, kind: payload.kind });
      } catch (error) {
        console.error('share failed:', error);
        setToast(texts.shareError);
      }
    });
  };

  const close = () => {
    setMenuOpen(false);
    onClose();
  };

  return (
    <>
      <ModalShell open={open && payload !== null} onClose={close} className="share-modal">
        {payload && (
          <>
            <h2 className="share-modal__title">{texts.shareTitle}</h2>
            <div className="share-modal__frame">
              <ShareCard ref={card} payload={payload} language={language} texts={texts} />
            </div>
            <div className="share-modal__actions">
              <Button variant="secondary" icon="download" disabled={busyShown} onClick={() => void save()}>
                {texts.shareSave}
              </Button>
              <div className="share-modal__menu-anchor" ref={menu}>
                <Button icon="share" disabled={busyShown} onClick={() => setMenuOpen((shown) => !shown)}>
                  {texts.shareOpen}
                </Button>
                <AnimatePresence>
                  {menuOpen && (
                    <m.div
                      className="share-modal__menu"
                      role="menu"
                      initial={{ opacity: 0, y: 6, scale: 0.96 }}
                      animate={{ opacity: 1, y: 0, scale: 1 }}
                      exit={{ opacity: 0, y: 6, scale: 0.96 }}
                      transition={{ type: 'spring', stiffness: 500, damping: 32 }}
                    >
                      {NETWORKS.map((network) => (
                        <button
                          key={network.id}
                          type="button"
                          role="menuitem"
                          className="share-modal__network"
                          data-network={network.id}
                          disabled={busyShown}
                          onClick={() => share(network.id)}
                        >
                          <Glyph path={network.glyph} />
                          {network.label}
                        </button>
                      ))}
                    </m.div>
                  )}
                </AnimatePresence>
              </div>
            </div>
          </>
        )}
      </ModalShell>
      <CuteToast show={toast !== null} message={toast} onDismiss={dismissToast} />
    </>
  );
}
