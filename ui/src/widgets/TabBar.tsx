import { useEffect, useRef } from 'react';
import { useFormatNumber } from '../i18n/numbers';
import { nextTabIndex } from './tabKeys';

export interface Tab {
  label: string;
  count?: number;
}

export interface TabBarProps {
  tabs: readonly Tab[];
  active: number;
  onChange: (index: number) => void;
}

export function TabBar({ tabs, active, onChange }: TabBarProps) {
  const format = useFormatNumber();
  const buttons = useRef<(HTMLButtonElement | null)[]>([]);
  const focusOnActive = useRef(false);

  useEffect(() => {
    if (!focusOnActive.current) return;
    focusOnActive.current = false;
    buttons.current[active]?.focus();
  }, [active]);

  return (
    <div className="tab-bar" role="tablist">
      {tabs.map((tab, index) => (
        <button
          key={tab.label}
          ref={(element) => {
            buttons.current[index] = element;
          }}
          type="button"
          role="tab"
          className={`tab-bar__tab ${index === active ? 'tab-bar__tab--active' : ''}`.trim()}
          aria-selected={index === active}
          tabIndex={index === active ? 0 : -1}
          onClick={() => onChange(index)}
          onKeyDown={(event) => {
            const next = nextTabIndex(event.key, index, tabs.length);
            if (next === null) return;
            event.preventDefault();
            if (next === active) return;
            focusOnActive.current = true;
            onChange(next);
          }}
        >
          {tab.label}
          {tab.count !== undefined && <span className="tab-bar__count">{format(tab.count)}</span>}
        </button>
      ))}
    </div>
  );
}
