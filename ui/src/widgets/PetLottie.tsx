import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { clipFrameAt, onFrameTick } from '../pet/frameClock';
import { ClipFrames, loadPlayer } from './clipFrames';
import { loadClip } from './clipLoader';

export interface PetLottieProps {
  path: string;
  size: number;
  className?: string;
  style?: CSSProperties;
  /** Shown until the clip plays, and for good when it cannot be read. */
  fallback?: ReactNode;
  /** Draws at most this many frames a second: a slow clip asks the window for fewer new frames. */
  maxFrameRate?: number;
  /** false: the clip plays once and stays on its last frame. */
  loop?: boolean;
}

export function PetLottie({ path, size, className = '', style, fallback = null, maxFrameRate, loop = true }: PetLottieProps) {
  const canvas = useRef<HTMLCanvasElement>(null);
  // Frames are kept at the device pixels they cover, so a tick draws them unscaled.
  const pixels = Math.max(1, Math.round(size * (window.devicePixelRatio || 1)));
  const key = `${pixels} ${path}`;
  const [loaded, setLoaded] = useState<{ key: string; frames: ClipFrames } | null>(null);

  useEffect(() => {
    let current = true;
    let frames: ClipFrames | null = null;
    Promise.all([loadClip(path), loadPlayer()])
      .then(async ([clip, { default: lottie }]) => {
        if (!current) return;
        const made = await ClipFrames.create(lottie, clip, pixels);
        if (!current) return made.dispose();
        frames = made;
        setLoaded({ key, frames });
      })
      .catch(() => undefined);
    return () => {
      current = false;
      setLoaded(null);
      frames?.dispose();
    };
  }, [key, path, pixels]);

  const frames = loaded?.key === key ? loaded.frames : null;
  // Before the first paint: the canvas never shows blank.
  useLayoutEffect(() => {
    const pen = frames && canvas.current?.getContext('2d');
    if (!frames || !pen) return;
    frames.draw(pen, 0);
    let shown = 0;
    const startedAt = performance.now();
    const step = maxFrameRate ? 1000 / maxFrameRate : 0;
    const stop = onFrameTick((now) => {
      const elapsed = step ? Math.floor((now - startedAt) / step + 1e-6) * step : now - startedAt;
      const frame = clipFrameAt(elapsed, frames.frameRate, frames.totalFrames, loop);
      if (frame !== shown) {
        shown = frame;
        frames.draw(pen, frame);
      }
      if (!loop && frame >= frames.totalFrames - 1) stop();
    });
    return stop;
  }, [frames, maxFrameRate, loop]);

  return (
    <div className={`pet-lottie ${className}`.trim()} style={{ width: size, height: size, ...style }}>
      <canvas ref={canvas} className="pet-lottie__clip" width={pixels} height={pixels} hidden={!frames} />
      {!frames && fallback}
    </div>
  );
}
