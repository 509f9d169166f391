import { describe, expect, it } from 'vitest';
import { createSettingsStore } from '../stores/settingsStore';
import { followInterfaceLanguage } from './documentLanguage';

describe('followInterfaceLanguage', () => {
  it('sets the page language at once and on every change, until stopped', () => {
    const store = createSettingsStore();
    store.getState().setLanguage('en');
    const stop = followInterfaceLanguage(store);
    expect(document.documentElement.lang).toBe('en');
    store.getState().setLanguage('vi');
    expect(document.documentElement.lang).toBe('vi');
    stop();
    store.getState().setLanguage('en');
    expect(document.documentElement.lang).toBe('vi');
    localStorage.clear();
  });
});
