// A clip's frames, each drawn once by the canvas player and kept as pixels at the size they are shown:
// after that, showing a frame is one putImageData (a plain copy, several times cheaper here than
// drawImage), with no player work and no change to the page.

import type { AnimationConfigWithData } from 'lottie-web';

// The player is a chunk of its own, loaded with the first clip.
type PlayerModule = typeof import('lottie-web/build/player/lottie_light_canvas');
export type Player = PlayerModule['default'];
type Animation = ReturnType<Player['loadAnimation']>;
let player: Promise<PlayerModule> | null = null;
export const loadPlayer = () => (player ??= import('lottie-web/build/player/lottie_light_canvas'));

/** The player is ready to draw once it has read the clip (at once, unless it waits for fonts or images). */
function whenLoaded(animation: Animation): Promise<void> {
  if (animation.isLoaded) return Promise.resolve();
  return new Promise((resolve, reject) => {
    animation.addEventListener('DOMLoaded', () => resolve());
    animation.addEventListener('data_failed', () => reject(new Error('clip data failed')));
    animation.addEventListener('error', () => reject(new Error('clip failed')));
  });
}

/** The frame each canvas shows now, for what reads its pixels (the overlay's shape without a compositor). */
const shown = new WeakMap<HTMLCanvasElement, ImageData>();
export const shownFrame = (canvas: HTMLCanvasElement): ImageData | undefined => shown.get(canvas);

export class ClipFrames {
  private readonly frames: (ImageData | undefined)[];
  private cached = 0;

  private constructor(
    private animation: Animation | null,
    /** Where the player draws. */
    private readonly source: CanvasRenderingContext2D,
    private readonly pixels: number,
    readonly frameRate: number,
    readonly totalFrames: number,
  ) {
    this.frames = new Array<ImageData | undefined>(totalFrames);
  }

  /** Reads `clip` for drawing at `pixels` × `pixels` device pixels. */
  static async create(lottie: Player, clip: unknown, pixels: number): Promise<ClipFrames> {
    const canvas = Object.assign(document.createElement('canvas'), { width: pixels, height: pixels });
    const context = canvas.getContext('2d', { willReadFrequently: true });
    if (!context) throw new Error('no 2d canvas');
    // The typings ask for a container: a player given a context of its own makes none.
    const settings = { renderer: 'canvas', loop: false, autoplay: false, animationData: clip, rendererSettings: { context, clearCanvas: true } };
    const animation = lottie.loadAnimation(settings as AnimationConfigWithData<'canvas'>);
    try {
      await whenLoaded(animation);
    } catch (error) {
      animation.destroy();
      throw error;
    }
    const totalFrames = Math.max(1, Math.floor(animation.totalFrames));
    return new ClipFrames(animation, context, pixels, animation.frameRate, totalFrames);
  }

  /** Shows `frame` on `target`, a canvas of the same size. */
  draw(target: CanvasRenderingContext2D, frame: number) {
    const pixels = this.frame(frame);
    if (!pixels) return;
    target.putImageData(pixels, 0, 0);
    shown.set(target.canvas, pixels);
  }

  /** Frees the frames and the player. */
  dispose() {
    this.frames.fill(undefined);
    this.animation?.destroy();
    this.animation = null;
  }

  private frame(index: number): ImageData | undefined {
    const known = this.frames[index];
    if (known || !this.animation) return known;
    this.animation.goToAndStop(index, true);
    const pixels = this.source.getImageData(0, 0, this.pixels, this.pixels);
    this.frames[index] = pixels;
    // Every frame is kept: the player and its scene are no longer needed.
    if (++this.cached === this.totalFrames) {
      this.animation.destroy();
      this.animation = null;
    }
    return pixels;
  }
}
