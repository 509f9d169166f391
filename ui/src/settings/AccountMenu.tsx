import { m, AnimatePresence } from 'motion/react';
import { useRef, useState } from 'react';
import { useAuthStore } from '../account/authStore';
import { useT } from '../i18n/catalogue';
import { usePetStore } from '../stores/petStore';
import { CuteIcon } from '../widgets/CuteIcon';
import { PetLottie } from '../widgets/PetLottie';
import { useDialogFocus } from '../widgets/useDialogFocus';
import { useDismiss } from '../widgets/useDismiss';
import { labelFor, SETTINGS_PAGES } from './navigation';
import { NudgeBubble } from './NudgeBubble';
import { UpdatePill } from './UpdatePill';
import { useUpdateStore } from './updateStore';
import { useAnchorRect } from './usePlacement';

const MENU_GAP_PX = 8;
const STREAK_CLIP = '/image/animationstreak/streak1.json';

export function AccountMenu({ active, navigate }: { active: boolean; navigate: (target: string) => void }) {
  const T = useT();
  const name = useAuthStore((state) => state.name);
  const email = useAuthStore((state) => state.email);
  const level = usePetStore((state) => state.level);
  const updateInfo = useUpdateStore((state) => state.updateInfo);
  const [open, setOpen] = useState(false);
  const [seenVersion, setSeenVersion] = useState<string | null>(null);
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const rect = useAnchorRect(button, open);

  const close = () => setOpen(false);
  useDismiss(open, [button, menu], close);
  // A menu, not a dialog: Tab may leave it; Escape closes it and gives the focus back to the button.
  useDialogFocus(menu, open, close, { trap: false });

  const toggle = () => {
    if (!open && updateInfo) setSeenVersion(updateInfo.version);
    setOpen(!open);
  };
  const go = (target: string) => {
    setOpen(false);
    navigate(target);
  };
  const title = name || email || T.tabAccount;

  return (
    <div className="account-menu">
      <button
        ref={button}
        type="button"
        className={`nav-row account-menu__button ${active ? 'nav-row--active' : ''}`.trim()}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={toggle}
      >
        <span className="account-menu__icon">
          <CuteIcon name="usericon" size={22} />
          {updateInfo && (
            <PetLottie
              path={STREAK_CLIP}
              size={16}
              className="account-menu__flame"
              fallback={<span aria-hidden="true">🔥</span>}
            />
          )}
        </span>
        <span className="account-menu__title">{title}</span>
      </button>
      {!open && updateInfo && updateInfo.version !== seenVersion && (
        <NudgeBubble text={T.accountUpdateNudge} anchorRef={button} />
      )}
      <AnimatePresence>
        {open && rect && (
          <m.div
            ref={menu}
            role="menu"
            className="account-menu__card"
            style={{ left: rect.left, bottom: window.innerHeight - rect.top + MENU_GAP_PX }}
            initial={{ scale: 0.92, y: 8, opacity: 0 }}
            animate={{ scale: 1, y: 0, opacity: 1 }}
            exit={{ scale: 0.92, y: 8, opacity: 0 }}
            transition={{ type: 'spring', stiffness: 500, damping: 30 }}
          >
            <div className="account-menu__header">
              <div className="account-menu__name">{title}</div>
              {email && <div className="account-menu__email">{email}</div>}
              <span className="account-menu__level">{`${T.headerLv} ${level}`}</span>
            </div>
            {updateInfo && (
              <div className="account-menu__update">
                <UpdatePill />
              </div>
            )}
            {SETTINGS_PAGES.map((entry) => (
              <button
                key={entry.id}
                type="button"
                role="menuitem"
                className="account-menu__item"
                data-page={entry.id}
                onClick={() => go(entry.id)}
              >
                {entry.icon ? <CuteIcon name={entry.icon} size={18} /> : <span aria-hidden="true">{entry.emoji}</span>}
                {labelFor(T, entry.labelKey)}
              </button>
            ))}
          </m.div>
        )}
      </AnimatePresence>
    </div>
  );
}
