// Which clip the pet plays, and whether it must be mirrored to face where it walks.
import { petEntry } from '../pets/registry';
import type { AnimationState, PetPhase } from '../stores/petStore';
import { DEFAULT_PET_ID } from '../stores/settingsStore';
import { isAtRest } from './geometry';

export const HUNGER_THRESHOLD = 40;
/** The resting pet breathes at a few frames a second: each new frame costs the window a repaint. */
export const AT_REST_FRAME_RATE = 4;

/** The default pet's artwork faces left in these clips; every other clip faces right. */
const DEFAULT_LEFT_FACING = new Set<string>(['idle', 'hungry', 'carry', 'sleeping']);

export interface Clip {
  path: string;
  facesRight: boolean;
}

export function clipOf(petId: string, state: AnimationState | 'peek'): Clip {
  const pet = petEntry(petId);
  return { path: pet.clips[state], facesRight: !(pet.id === DEFAULT_PET_ID && DEFAULT_LEFT_FACING.has(state)) };
}

export interface AnimationInput {
  mode: string;
  phase: PetPhase;
  hunger: number;
  carrying: boolean;
  animationState: AnimationState;
}

export function resolvePetAnimation(petId: string, input: AnimationInput): Clip {
  if (isAtRest(input.mode, input.phase)) return clipOf(petId, 'sleeping');
  if (input.carrying && input.hunger <= HUNGER_THRESHOLD) return clipOf(petId, 'hungry');
  if (input.carrying) return clipOf(petId, 'carry');
  return clipOf(petId, input.animationState);
}

export function getPeekAnimation(petId: string): Clip {
  return clipOf(petId, 'peek');
}

export function shouldFlipPet(facingLeft: boolean, clipFacesRight: boolean): boolean {
  return facingLeft === clipFacesRight;
}

export function hungerColor(hunger: number): 'green' | 'yellow' | 'red' {
  if (hunger >= 70) return 'green';
  if (hunger > HUNGER_THRESHOLD) return 'yellow';
  return 'red';
}

