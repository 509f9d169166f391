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

// One script bundle and one stylesheet: the program embeds and serves exactly these files,
// with fonts at fixed addresses under /fonts/.
export default defineConfig({
  plugins: [react(), lottiePlayer],
  base: '/',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    modulePreload: false,
    chunkSizeWarningLimit: 2048,
    rollupOptions: {
      output: {
        codeSplitting: false,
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
      'lottie-web/build/player/lottie_light': '/src/testing/lottieStub.ts',
    },
  },
});
