import { petAnimationSet } from '../pets/registry';
import { useSettingsStore } from '../stores/settingsStore';
import { PetLottie } from './PetLottie';

export type Emotion = 'happy' | 'thinking' | 'sad' | 'idle';

const EMOTIONS = {
  happy: { clip: 'happy', emoji: '🥳' },
  thinking: { clip: 'learning', emoji: '🤔' },
  sad: { clip: 'hungry', emoji: '🥺' },
  idle: { clip: 'idle', emoji: '🐾' },
} as const;

export interface MascotReactionProps {
  emotion?: Emotion;
  size?: number;
  className?: string;
}

/** The selected pet acting an emotion. */
export function MascotReaction({ emotion = 'idle', size = 96, className }: MascotReactionProps) {
  const petId = useSettingsStore((state) => state.selectedPetId);
  const { clip, emoji } = EMOTIONS[emotion];
  return (
    <PetLottie
      path={petAnimationSet(petId)[clip]}
      size={size}
      className={className}
      fallback={
        <span className="mascot-fallback" aria-hidden="true" style={{ fontSize: size * 0.6 }}>
          {emoji}
        </span>
      }
    />
  );
}
