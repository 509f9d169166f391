// The screen's part the overlay's boxes may take, as the pet store holds it now.
import { useShallow } from 'zustand/react/shallow';
import { boxArea, type Rect } from '../pet/boxPlace';
import { usePetStore } from '../stores/petStore';

export function useBoxArea(): Rect {
  return boxArea(
    usePetStore(
      useShallow((s) => ({
        primaryOffsetX: s.primaryOffsetX,
        primaryOffsetY: s.primaryOffsetY,
        primaryWidth: s.primaryWidth,
        primaryHeight: s.primaryHeight,
        menuBarHeight: s.menuBarHeight,
      })),
    ),
  );
}
