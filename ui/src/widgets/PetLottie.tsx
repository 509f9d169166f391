import { useEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { loadClip } from './clipLoader';

// The player is a chunk of its own, loaded with the first clip.
type PlayerModule = typeof import('lottie-web/build/player/lottie_light');
type Player = PlayerModule['default'];
let player: Promise<PlayerModule> | null = null;
const loadPlayer = () => (player ??= import('lottie-web/build/player/lottie_light'));

export interface PetLottieProps {
  path: string;
  size: number;
  className?: string;
  style?: CSSProperties;
  /** Shown until the clip plays, and for good when it cannot be read. */
  fallback?: ReactNode;
  /** Holds the clip on its first frame: a still picture asks the window for no new frames. */
  paused?: boolean;
  /** false: the clip plays once and stays on its last frame. */
  loop?: boolean;
}

export function PetLottie({ path, size, className = '', style, fallback = null, paused = false, loop = true }: PetLottieProps) {
  const box = useRef<HTMLDivElement>(null);
  const animationRef = useRef<{ play(): void; goToAndStop(frame: number, isFrame: boolean): void } | null>(null);
  const pausedRef = useRef(paused);
  pausedRef.current = paused;
  const [playingPath, setPlayingPath] = useState<string | null>(null);

  useEffect(() => {
    let current = true;
    let animation: ReturnType<Player['loadAnimation']> | null = null;
    Promise.all([loadClip(path), loadPlayer()])
      .then(([animationData, { default: lottie }]) => {
        if (!current || !box.current) return;
        animation = lottie.loadAnimation({
          container: box.current,
          renderer: 'svg',
          loop,
          autoplay: !pausedRef.current,
          animationData,
        });
        // Draw only the clip's own frames, not one per display refresh.
        animation.setSubframe(false);
        if (pausedRef.current) animation.goToAndStop(0, true);
        animationRef.current = animation;
        setPlayingPath(path);
      })
      .catch(() => undefined);
    return () => {
      current = false;
      animationRef.current = null;
      animation?.destroy();
    };
  }, [path, loop]);

  useEffect(() => {
    if (paused) animationRef.current?.goToAndStop(0, true);
    else animationRef.current?.play();
  }, [paused]);

  const playing = playingPath === path;
  return (
    <div className={`pet-lottie ${className}`.trim()} style={{ width: size, height: size, ...style }}>
      <div ref={box} className="pet-lottie__clip" hidden={!playing} />
      {!playing && fallback}
    </div>
  );
}
