import lottie from 'lottie-web/build/player/lottie_light';
import { useEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { loadClip } from './clipLoader';

export interface PetLottieProps {
  path: string;
  size: number;
  className?: string;
  style?: CSSProperties;
  /** Shown until the clip plays, and for good when it cannot be read. */
  fallback?: ReactNode;
}

export function PetLottie({ path, size, className = '', style, fallback = null }: PetLottieProps) {
  const box = useRef<HTMLDivElement>(null);
  const [playingPath, setPlayingPath] = useState<string | null>(null);

  useEffect(() => {
    let current = true;
    let animation: { destroy(): void } | null = null;
    loadClip(path)
      .then((animationData) => {
        if (!current || !box.current) return;
        animation = lottie.loadAnimation({
          container: box.current,
          renderer: 'svg',
          loop: true,
          autoplay: true,
          animationData,
        });
        setPlayingPath(path);
      })
      .catch(() => undefined);
    return () => {
      current = false;
      animation?.destroy();
    };
  }, [path]);

  const playing = playingPath === path;
  return (
    <div className={`pet-lottie ${className}`.trim()} style={{ width: size, height: size, ...style }}>
      <div ref={box} className="pet-lottie__clip" hidden={!playing} />
      {!playing && fallback}
    </div>
  );
}
