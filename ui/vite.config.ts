import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { readFileSync } from 'node:fs';
import { fontAddress } from './src/styles/fontAddress';

const FONT = /\.(woff2?|ttf|otf)$/;

// The Lottie player as its own file: the back end inlines it into the page the browser shows after
// Google sign-in. No page of the interface loads it.
const lottiePlayer: Plugin = {
  name: 'talmo-lottie-player',
  generateBundle() {
    this.emitFile({
      type: 'asset',
      fileName: 'lottie-player.js',
      source: readFileSync(new URL('./node_modules/lottie-web/build/player/lottie_light.min.js', import.meta.url)),
    });
  },
};

// Libraries that no window needs for its first paint get chunks of their own, loaded on first use.
const LAZY_LIBRARIES = [
  { name: 'player', test: /node_modules\/lottie-web\// },
  { name: 'posthog', test: /node_modules\/posthog-js\// },
  { name: 'share-image', test: /node_modules\/html-to-image\// },
];

// The start-up probe runs inline in every page, before any module script.
const startupProbe: Plugin = {
  name: 'talmo-startup-probe',
  transformIndexHtml: () => [
    { tag: 'script', children: readFileSync(new URL('./probe.js', import.meta.url), 'utf8'), injectTo: 'body' as const },
  ],
};

// The windows run in Qt WebEngine 6.4, i.e. Chromium 102: newer syntax (range media queries, nesting)
// is dropped there without a word, so both scripts and style sheets are written for that engine.
const ENGINE = 'chrome102';

// One page per window (index.html is the settings window's, overlay.html the overlay's), each naming
// only its own entry script; shared code and lazy pieces are chunks. The program embeds every file,
// with fonts at fixed addresses under /fonts/.
export default defineConfig({
  plugins: [react(), startupProbe, lottiePlayer],
  base: '/',
  build: {
    target: ENGINE,
    cssTarget: ENGINE,
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    modulePreload: { polyfill: false },
    chunkSizeWarningLimit: 2048,
    rollupOptions: {
      input: { settings: 'index.html', overlay: 'overlay.html' },
      output: {
        codeSplitting: { groups: LAZY_LIBRARIES },
        assetFileNames: (asset) => {
          const font = asset.names.map(fontAddress).find(Boolean);
          if (font) return font;
          return asset.names.some((name) => FONT.test(name)) ? 'fonts/[name]-[hash][extname]' : 'assets/[name]-[hash][extname]';
        },
      },
    },
  },
  test: {
    environment: 'jsdom',
    globals: true,
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['src/testing/setup.ts'],
    // Room for the longer waits of a loaded CI machine (see setup.ts).
    testTimeout: 20000,
    alias: {
      // Unit tests drive fakes of these; the real ones need a network and a canvas.
      'posthog-js/dist/module.no-external': '/src/testing/posthogStub.ts',
      'posthog-js/dist/exception-autocapture': '/src/testing/posthogStub.ts',
      'lottie-web/build/player/lottie_light_canvas': '/src/testing/lottieStub.ts',
    },
  },
});
