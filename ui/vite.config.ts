import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// One script bundle and one stylesheet: the program embeds and serves exactly these files.
export default defineConfig({
  plugins: [react()],
  base: '/',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    modulePreload: false,
    rollupOptions: { output: { inlineDynamicImports: true } },
  },
  test: {
    environment: 'jsdom',
    globals: true,
    include: ['src/**/*.test.{ts,tsx}'],
    alias: {
      'posthog-js/dist/module.no-external': '/src/testing/posthogStub.ts',
      'posthog-js/dist/exception-autocapture': '/src/testing/posthogStub.ts',
    },
  },
});
