// The sign-in screens' frame: a centred card with the duck peeking over its top edge.
import { useEffect, useState, type ReactNode } from 'react';
import { petAnimationSet } from '../pets/registry';
import { PetLottie } from '../widgets/PetLottie';
import { StaggerContainer } from '../widgets/Stagger';
import './account.css';

export type MascotEmotion = 'idle' | 'password' | 'thinking' | 'sad' | 'happy';

export const DUCK_ID = 'duck';
export const PEEK_DURATION_MS = 1200;
export const CLIP_KEY = {
  idle: 'idle',
  password: 'sleeping',
  thinking: 'learning',
  sad: 'hungry',
  happy: 'happy',
} as const satisfies Record<MascotEmotion, string>;

export function AuthMascot({ emotion, size = 104 }: { emotion: MascotEmotion; size?: number }) {
  const [peeking, setPeeking] = useState(true);
  useEffect(() => {
    const timer = window.setTimeout(() => setPeeking(false), PEEK_DURATION_MS);
    return () => window.clearTimeout(timer);
  }, []);
  const clips = petAnimationSet(DUCK_ID);
  const path = peeking ? clips.peek : clips[CLIP_KEY[emotion]];
  return (
    <div className="auth-mascot" data-emotion={emotion}>
      <PetLottie
        path={path}
        size={size}
        fallback={<span style={{ fontSize: size * 0.6 }}>🦆</span>}
      />
    </div>
  );
}

export function AuthLayout({ mascotEmotion, children }: { mascotEmotion: MascotEmotion; children: ReactNode }) {
  return (
    <div className="auth-layout">
      <div className="auth-card">
        <AuthMascot emotion={mascotEmotion} />
        <StaggerContainer className="auth-card__body">{children}</StaggerContainer>
      </div>
    </div>
  );
}
