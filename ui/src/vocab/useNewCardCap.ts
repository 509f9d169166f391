import { useCallback, useEffect, useRef, useState } from 'react';
import { capture } from '../analytics/analytics';
import { getNewCardCapSetting, setNewCardCapSetting } from '../ipc/commands';
import { reportWriteFailure } from '../stores/writeFailureStore';

export const CAP_MIN = 1;
export const CAP_MAX = 30;
export const CAP_SHOWN_BEFORE_LOAD = 5;
export const CAP_STORE_DELAY_MS = 300;

/**
 * The daily cap of new cards: shown at once when moved, stored 300 ms after the last move; a cap
 * that could not be stored gives way to the stored one.
 */
export function useNewCardCap() {
  const [cap, setCap] = useState(CAP_SHOWN_BEFORE_LOAD);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const moves = useRef(0);

  const load = useCallback(() => {
    getNewCardCapSetting()
      .then(setCap)
      .catch((error: unknown) => console.error('get_new_card_cap_setting failed', error));
  }, []);

  useEffect(() => () => clearTimeout(timer.current), []);

  const move = useCallback((value: number) => {
    setCap(value);
    const thisMove = ++moves.current;
    clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      setNewCardCapSetting(value).catch((error: unknown) => {
        reportWriteFailure(error, 'set_new_card_cap');
        // A later move stands: it is being stored in its turn.
        if (thisMove === moves.current) load();
      });
      capture('new_card_cap_changed', { cap: value });
    }, CAP_STORE_DELAY_MS);
  }, [load]);

  return { cap, load, move };
}
