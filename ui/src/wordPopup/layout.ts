// Where the word pop-up opens beside the pet, and when a typed answer is checked again by choice.
const EDGE_MARGIN = 8;
export const PET_POPUP_GAP = 12;

/** The pop-up's box as drawn: padding and border included. */
export interface PopupSize {
  width: number;
  height: number;
}

/** Above the pet when it fits under the menu bar, else below it, its drawn box always inside the screen. */
export function clampPosition(
  petX: number,
  petY: number,
  screenWidth: number,
  screenHeight: number,
  petSize: number,
  popup: PopupSize,
  menuBarHeight: number,
): { left: number; top: number } {
  let top = petY - popup.height - PET_POPUP_GAP;
  if (top < menuBarHeight + EDGE_MARGIN) {
    top = Math.min(petY + petSize + PET_POPUP_GAP, screenHeight - popup.height - EDGE_MARGIN);
  }
  const left = Math.min(Math.max(petX + petSize / 2 - popup.width / 2, EDGE_MARGIN), screenWidth - popup.width - EDGE_MARGIN);
  return { left, top };
}

export interface AutoSwitchInput {
  typingEnabled: boolean;
  localMode: 'typing' | 'mcq';
  petMode: string;
  drill: boolean;
  isPractice: boolean;
}

export function shouldAutoSwitchToMcq({ typingEnabled, localMode, petMode, drill, isPractice }: AutoSwitchInput): boolean {
  return !drill && !isPractice && typingEnabled && localMode === 'typing' && (petMode === 'mode2' || petMode === 'mode3');
}
