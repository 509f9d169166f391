// How far the word pop-up stands from the pet, and when a typed answer is checked again by choice.
export const PET_POPUP_GAP = 12;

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
