import { useEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { clipFrameAt, onFrameTick } from '../pet/frameClock';
import { loadClip } from './clipLoader';

// The player is a chunk of its own, loaded with the first clip.
type PlayerModule = typeof import('lottie-web/build/player/lottie_light');
type Player = PlayerModule['default'];
type Animation = ReturnType<Player['loadAnimation']>;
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
  const [loaded, setLoaded] = useState<{ path: string; animation: Animation } | null>(null);

  useEffect(() => {
    let current = true;
    let animation: Animation | null = null;
    Promise.all([loadClip(path), loadPlayer()])
      .then(([animationData, { default: lottie }]) => {
        if (!current || !box.current) return;
        // The shared frame clock draws the clip's own frames; the player's loop would wake the
        // page on every display refresh.
        animation = lottie.loadAnimation({ container: box.current, renderer: 'svg', loop, autoplay: false, animationData });
        animation.goToAndStop(0, true);
        setLoaded({ path, animation });
      })
      .catch(() => undefined);
    return () => {
      current = false;
      setLoaded(null);
      animation?.destroy();
    };
  }, [path, loop]);

  const animation = loaded?.path === path ? loaded.animation : null;
  const playing = animation !== null;
  useEffect(() => {
    if (!animation) return;
    animation.goToAndStop(0, true);
    if (paused) return;
    let shown = 0;
    const startedAt = performance.now();
    const stop = onFrameTick((now) => {
      const frame = clipFrameAt(now - startedAt, animation.frameRate, animation.totalFrames, loop);
      if (frame !== shown) {
        shown = frame;
        animation.goToAndStop(frame, true);
      }
      if (!loop && frame >= animation.totalFrames - 1) stop();
    });
    return stop;
  }, [animation, paused, loop]);

  return (
    <div className={`pet-lottie ${className}`.trim()} style={{ width: size, height: size, ...style }}>
      <div ref={box} className="pet-lottie__clip" hidden={!playing} />
      {!playing && fallback}
    </div>
  );
}
