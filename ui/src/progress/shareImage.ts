// The share card as PNG bytes, for the save dialog. The renderer would fetch() the card's pictures
// and fonts again, and fetch() cannot reach the program's own scheme: pictures are put in from the
// loaded elements, fonts read with XMLHttpRequest.

function inlinePictures(element: HTMLElement): void {
  for (const image of element.querySelectorAll('img')) {
    if (image.src.startsWith('data:') || !image.complete || image.naturalWidth === 0) continue;
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    canvas.getContext('2d')?.drawImage(image, 0, 0);
    image.src = canvas.toDataURL('image/png');
  }
}

function readAsDataUrl(address: string): Promise<string> {
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open('GET', address);
    request.responseType = 'blob';
    request.onload = () => {
      const reader = new FileReader();
      reader.onload = () => resolve(String(reader.result));
      reader.onerror = () => reject(new Error(`cannot read ${address}`));
      reader.readAsDataURL(request.response as Blob);
    };
    request.onerror = () => reject(new Error(`cannot load ${address}`));
    request.send();
  });
}

const FONT_URL = /url\(\s*(['"]?)([^'")]+)\1\s*\)/g;

/** Every @font-face rule of the page with its files put in as data addresses. */
async function embeddedFontCss(): Promise<string> {
  const rules: Promise<string>[] = [];
  for (const sheet of document.styleSheets) {
    let cssRules: CSSRuleList;
    try {
      cssRules = sheet.cssRules;
    } catch {
      continue;
    }
    for (const rule of cssRules) {
      if (!(rule instanceof CSSFontFaceRule)) continue;
      const base = sheet.href ?? document.baseURI;
      const css = rule.cssText;
      const files = [...css.matchAll(FONT_URL)].filter((match) => !match[2].startsWith('data:'));
      rules.push(
        Promise.all(files.map((match) => readAsDataUrl(new URL(match[2], base).href))).then((dataUrls) =>
          files.reduce((text, match, index) => text.replace(match[0], `url(${dataUrls[index]})`), css),
        ),
      );
    }
  }
  const settled = await Promise.allSettled(rules);
  return settled.flatMap((result) => (result.status === 'fulfilled' ? [result.value] : [])).join('\n');
}

/** Waits for the web fonts, then draws `element` at pixel ratio 2. */
export async function renderSharePng(element: HTMLElement): Promise<number[]> {
  await document.fonts.ready;
  inlinePictures(element);
  const { toPng } = await import('html-to-image');
  const dataUrl = await toPng(element, { pixelRatio: 2, cacheBust: true, fontEmbedCSS: await embeddedFontCss() });
  const binary = atob(dataUrl.slice(dataUrl.indexOf(',') + 1));
  const bytes = new Array<number>(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
