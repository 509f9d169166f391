// Draws a clip's frame with lottie-web's light player (the one the interface uses) in a jsdom
// page, and rasterises the resulting SVG.
import { JSDOM } from 'jsdom';
import { Resvg } from '@resvg/resvg-js';

let playerPromise = null;

async function player() {
  if (!playerPromise) {
    const dom = new JSDOM('<!doctype html><html><body></body></html>', { pretendToBeVisual: true });
    const { window } = dom;
    // The player probes a canvas when it loads; the SVG renderer never draws on it.
    window.HTMLCanvasElement.prototype.getContext = () => ({ fillRect() {}, measureText: () => ({ width: 0 }) });
    for (const name of ['window', 'document', 'navigator', 'requestAnimationFrame', 'cancelAnimationFrame']) {
      if (!(name in globalThis) || name === 'window' || name === 'document') {
        Object.defineProperty(globalThis, name, { value: window[name] ?? window, configurable: true, writable: true });
      }
    }
    playerPromise = import('lottie-web/build/player/lottie_light.js').then((module) => ({
      lottie: module.default,
      document: window.document,
    }));
  }
  return playerPromise;
}

/** The SVG texts of the clip's `frames` (frame numbers), drawn by one player. */
export async function framesSvg(animationData, frames) {
  const { lottie, document } = await player();
  const box = document.createElement('div');
  document.body.appendChild(box);
  const animation = lottie.loadAnimation({
    container: box, renderer: 'svg', loop: false, autoplay: false, animationData: structuredClone(animationData),
  });
  const svg = box.querySelector('svg');
  svg.setAttribute('xmlns', 'http://www.w3.org/2000/svg');
  svg.setAttribute('width', String(animationData.w));
  svg.setAttribute('height', String(animationData.h));
  const texts = frames.map((frame) => {
    animation.goToAndStop(frame, true);
    svg.removeAttribute('style');
    return svg.outerHTML;
  });
  animation.destroy();
  box.remove();
  return texts;
}

/** The SVG text of frame `frame` of the clip. */
export async function frameSvg(animationData, frame) {
  return (await framesSvg(animationData, [frame]))[0];
}

/** RGBA pixels of an SVG drawn `width` pixels wide. */
export function rasterise(svgText, width) {
  const image = new Resvg(svgText, { fitTo: { mode: 'width', value: width }, font: { loadSystemFonts: false } }).render();
  return { width: image.width, height: image.height, pixels: image.pixels, png: () => image.asPng() };
}

export function opaqueShare({ pixels }) {
  let opaque = 0;
  for (let n = 3; n < pixels.length; n += 4) if (pixels[n] > 128) opaque++;
  return opaque / (pixels.length / 4);
}
