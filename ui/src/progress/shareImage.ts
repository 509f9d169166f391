// The share card as PNG bytes, for the save dialog.
import { toPng } from 'html-to-image';

/** Waits for the web fonts, then draws `element` at pixel ratio 2. */
export async function renderSharePng(element: HTMLElement): Promise<number[]> {
  await document.fonts.ready;
  const dataUrl = await toPng(element, { pixelRatio: 2, cacheBust: true });
  const base64 = dataUrl.slice(dataUrl.indexOf(',') + 1);
  const binary = atob(base64);
  const bytes = new Array<number>(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
