import { useEffect, useRef, useState } from 'react';

export const MASCOT_SAD_MS = 3000;

/** A flag that turns on for MASCOT_SAD_MS each time `makeSad` is called. */
export function useSadMascot(): [boolean, () => void] {
  const [sad, setSad] = useState(false);
  const timer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(timer.current), []);
  const makeSad = () => {
    setSad(true);
    window.clearTimeout(timer.current);
    timer.current = window.setTimeout(() => setSad(false), MASCOT_SAD_MS);
  };
  return [sad, makeSad];
}
