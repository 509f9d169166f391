// Where the build puts each bundled font: "/fonts/bevietnampro/<subset>-<weight>.woff2" and
// "/fonts/baloo2/<subset>.woff2", stable addresses without a content hash.
const FAMILIES: [RegExp, (subset: string, weight: string) => string][] = [
  [/^be-vietnam-pro-(latin-ext|latin|vietnamese)-(\d{3})-normal\.woff2$/, (subset, weight) => `bevietnampro/${subset}-${weight}`],
  [/^baloo-2-(latin-ext|latin|vietnamese)-wght-normal\.woff2$/, (subset) => `baloo2/${subset}`],
];

/** The output path of the font file `fileName` (as the font package names it), or null for other files. */
export function fontAddress(fileName: string): string | null {
  for (const [pattern, place] of FAMILIES) {
    const match = pattern.exec(fileName);
    if (match) return `fonts/${place(match[1], match[2])}.woff2`;
  }
  return null;
}
