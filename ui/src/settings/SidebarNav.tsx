import { m } from 'motion/react';
import { useT } from '../i18n/catalogue';
import { CuteIcon } from '../widgets/CuteIcon';
import { AccountMenu } from './AccountMenu';
import { APP_PAGES, labelFor, SETTINGS_PAGES } from './navigation';

const SETTINGS_IDS = new Set(SETTINGS_PAGES.map((page) => page.id));

export function SidebarNav({ page, navigate }: { page: string; navigate: (target: string) => void }) {
  const T = useT();
  return (
    <nav className="sidebar">
      <ul className="sidebar__pages">
        {APP_PAGES.map((entry) => {
          const active = entry.id === page;
          return (
            <li key={entry.id}>
              <button
                type="button"
                className={`nav-row ${active ? 'nav-row--active' : ''}`.trim()}
                aria-current={active ? 'page' : undefined}
                data-page={entry.id}
                onClick={() => navigate(entry.id)}
              >
                {active && (
                  <m.span
                    layoutId="sidebar-indicator"
                    className="nav-row__indicator"
                    transition={{ type: 'spring', stiffness: 500, damping: 30 }}
                  />
                )}
                <CuteIcon name={entry.icon ?? ''} size={22} tone={active ? 'default' : 'muted'} />
                <span>{labelFor(T, entry.labelKey)}</span>
              </button>
            </li>
          );
        })}
      </ul>
      <div className="sidebar__gap" />
      <hr className="sidebar__separator" />
      <AccountMenu active={SETTINGS_IDS.has(page)} navigate={navigate} />
    </nav>
  );
}
