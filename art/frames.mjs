// The pet's clips as ready frames for the program's native pet layer: every looping body clip of
// every pet (the peek and the greeting stay with the web view), at every size the pet can take and
// for each device pixel ratio, as one sprite sheet per clip and size, frames left to right, every
// frame facing right (a left-facing clip is mirrored here, so the layer mirrors only by facing).
import { framesSvg } from './lib/render.mjs';
import { Resvg } from '@resvg/resvg-js';

/** The pet's sizes offered by the pet dashboard; a size in between is scaled from the next larger. */
export const FRAME_SIZES = [80, 120, 150];

/** The clips the native layer plays: what a pet shows while it walks, rests, sleeps, eats or learns. */
export const frameClips = (clips) => clips.filter((clip) => /^(default|otter|duck)\//.test(clip.file) && clip.loops && !/\/hi\.json$/.test(clip.file));

/** The sheet's file, relative to the frames folder: "default/carry@120x2.png". */
export const sheetName = (clip, size, scale) => `${clip.file.replace(/\.json$/, '')}@${size}x${scale}.png`;

const innerOf = (svg) => svg.slice(svg.indexOf('>') + 1, svg.lastIndexOf('</svg>'));

/** Every frame of `animation` as SVG content in its own 512 px box, facing right. */
export async function clipFrames(animation, facesLeft) {
  const numbers = Array.from({ length: animation.op - animation.ip }, (_, n) => animation.ip + n);
  return (await framesSvg(animation, numbers)).map((svg) => {
    const inner = innerOf(svg);
    return facesLeft ? `<g transform="translate(${animation.w},0) scale(-1,1)">${inner}</g>` : inner;
  });
}

/** One SVG with `frames` of a `box` px square clip side by side, each `size` wide. */
export function sheetSvg(frames, box, size) {
  const placed = frames.map((body, n) => `<svg x="${n * size}" y="0" width="${size}" height="${size}" viewBox="0 0 ${box} ${box}">${body}</svg>`);
  const width = frames.length * size;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${size}" viewBox="0 0 ${width} ${size}">${placed.join('')}</svg>`;
}

/** The sheet drawn `scale` times larger: RGBA pixels and the PNG. */
export function drawSheet(svg, scale) {
  const image = new Resvg(svg, { fitTo: { mode: 'zoom', value: scale }, font: { loadSystemFonts: false } }).render();
  return { width: image.width, height: image.height, pixels: image.pixels, png: () => image.asPng() };
}

/** The index the layer reads first: the sizes and pixel ratios drawn, and every clip's path, rate and frame count. */
export function frameIndex(scales, entries) {
  return { sizes: FRAME_SIZES, scales, clips: entries };
}
