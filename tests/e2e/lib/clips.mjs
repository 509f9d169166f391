// Whether a pet clip really shows on a page: the share of its canvas that is drawn, and what it shows.

/** Opaque share of the clip canvas inside `selector`; 0 while its fallback shows. */
export const clipCoverage = (page, selector) =>
  page.evaluate((sel) => {
    const canvas = document.querySelector(`${sel} canvas.pet-lottie__clip`);
    if (!canvas || canvas.hidden) return 0;
    const alpha = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.filter((_, n) => n % 4 === 3);
    return alpha.filter((a) => a > 128).length / alpha.length;
  }, selector);

/** A fingerprint of the picture the clip canvas inside `selector` shows now. */
export const clipPicture = (page, selector) =>
  page.evaluate((sel) => {
    const canvas = document.querySelector(`${sel} canvas.pet-lottie__clip`);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 0;
    for (let n = 0; n < data.length; n++) hash = (hash * 31 + data[n]) | 0;
    return hash;
  }, selector);
