import { PetLottie } from '../widgets/PetLottie';
import { STREAK_FLAME_SIZE, streakAnimationLevel } from './progressRules';

/** The flame clip of the streak's level; a fire emoji when the clip cannot be read. */
export function StreakFlame({ streak }: { streak: number }) {
  const level = streakAnimationLevel(streak);
  const size = STREAK_FLAME_SIZE[level];
  return (
    <PetLottie
      path={`/image/animationstreak/streak${level}.json`}
      size={size}
      className="streak-flame"
      fallback={
        <span className="clip-fallback" role="img" aria-hidden="true" style={{ fontSize: size * 0.7 }}>
          🔥
        </span>
      }
    />
  );
}

/** The pet's learning clip; a books emoji when the clip cannot be read. */
export function LearningPet({ clip, size }: { clip: string; size: number }) {
  return (
    <PetLottie
      path={clip}
      size={size}
      fallback={
        <span className="clip-fallback" role="img" aria-hidden="true" style={{ fontSize: size * 0.6 }}>
          📚
        </span>
      }
    />
  );
}
