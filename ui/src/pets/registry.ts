// The pets the user can pick, each with one Lottie clip per animation state.
import type { TextKey } from '../i18n/catalogue';
import type { AnimationState } from '../stores/petStore';
import { DEFAULT_PET_ID } from '../stores/settingsStore';

type ClipState = AnimationState | 'peek';

export interface PetEntry {
  id: string;
  nameKey: TextKey;
  available: boolean;
  clips: Record<ClipState, string>;
}

function clips(id: string, names: Record<ClipState, string>): Record<ClipState, string> {
  const paths = {} as Record<ClipState, string>;
  for (const state of Object.keys(names) as ClipState[]) paths[state] = `/image/${id}/${names[state]}.json`;
  return paths;
}

const DEFAULT_CLIPS: Record<ClipState, string> = {
  peek: 'peek', idle: 'carry', hungry: 'hungry', carry: 'carry', sleeping: 'sleeping',
  eating: 'eating', happy: 'happy', learning: 'learning',
};

const SMALL_PET_CLIPS: Record<ClipState, string> = {
  peek: 'hi', idle: 'idle', hungry: 'hungry', carry: 'idle', sleeping: 'sleeping',
  eating: 'eating', happy: 'happy', learning: 'learning',
};

export const PET_REGISTRY: readonly PetEntry[] = [
  { id: DEFAULT_PET_ID, nameKey: 'petNameDefault', available: true, clips: clips(DEFAULT_PET_ID, DEFAULT_CLIPS) },
  { id: 'otter', nameKey: 'petNameOtter', available: true, clips: clips('otter', SMALL_PET_CLIPS) },
  { id: 'duck', nameKey: 'petNameDuck', available: true, clips: clips('duck', SMALL_PET_CLIPS) },
];

/** The pet's entry; an unknown id gives the default pet. */
export function petEntry(id: string): PetEntry {
  return PET_REGISTRY.find((pet) => pet.id === id) ?? PET_REGISTRY[0];
}

export function petAnimationSet(id: string): Record<ClipState, string> {
  return petEntry(id).clips;
}
