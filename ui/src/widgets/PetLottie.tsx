import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { clipFrameAt, onFrameTick } from '../pet/frameClock';
import { ClipFrames, loadPlayer } from './clipFrames';
import { loadClip } from './clipLoader';
import { lastUserInputAt, onUserInput } from './userInput';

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
  /**
   * A looping clip left alone (no input in the window for LIVELY_MS) rests on its first frame at
   * the end of a loop and plays one loop again every REST_MS, or at once on input; false: it
   * always plays.
   */
  restsWhenIdle?: boolean;
}

/** How long a looping clip keeps playing after the last input, or after it started. */
export const LIVELY_MS = 2000;
/** How long a resting clip waits before it plays one loop again: a sign of life that costs little. */
export const REST_MS = 60000;

export function PetLottie({ path, size, className = '', style, fallback = null, maxFrameRate, loop = true, restsWhenIdle = true }: PetLottieProps) {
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
    let startedAt = performance.now();
    // Playing goes on until LIVELY_MS after this or after the last input, whichever is later.
    let livelyFrom = startedAt;
    const step = maxFrameRate ? 1000 / maxFrameRate : 0;
    let stopTicks: (() => void) | null = null;
    let wake: ReturnType<typeof setTimeout> | undefined;
    let stopListening: (() => void) | null = null;
    const play = (lively: boolean) => {
      clearTimeout(wake);
      stopListening?.();
      stopListening = null;
      startedAt = performance.now();
      // A timed wake plays one loop: it is lively no longer.
      livelyFrom = lively ? startedAt : startedAt - LIVELY_MS;
      stopTicks ??= onFrameTick(tick);
    };
    const rest = () => {
      stopTicks?.();
      stopTicks = null;
      shown = 0;
      frames.draw(pen, 0);
      wake = setTimeout(() => play(false), REST_MS);
      stopListening = onUserInput(() => play(true));
    };
    const tick = (now: number) => {
      const elapsed = step ? Math.floor((now - startedAt) / step + 1e-6) * step : now - startedAt;
      const frame = clipFrameAt(elapsed, frames.frameRate, frames.totalFrames, loop);
      if (restsWhenIdle && loop && frame < shown && now - Math.max(livelyFrom, lastUserInputAt()) >= LIVELY_MS) return rest();
      if (frame !== shown) {
        shown = frame;
        frames.draw(pen, frame);
      }
      if (!loop && frame >= frames.totalFrames - 1) stopTicks?.();
    };
    play(true);
    return () => {
      stopTicks?.();
      clearTimeout(wake);
      stopListening?.();
    };
  }, [frames, maxFrameRate, loop, restsWhenIdle]);

  return (
    <div className={`pet-lottie ${className}`.trim()} style={{ width: size, height: size, ...style }}>
      <canvas ref={canvas} className="pet-lottie__clip" width={pixels} height={pixels} hidden={!frames} />
      {!frames && fallback}
    </div>
  );
}
