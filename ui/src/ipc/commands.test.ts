import { installFakeShell, removeFakeShell, type FakeShell } from '../testing/fakeShell';
import * as commands from './commands';
import { useSettingsStore } from '../stores/settingsStore';
import { parseIpcError } from './ipcError';

describe('command wrappers', () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell();
  });
  afterEach(removeFakeShell);

  it.each([
    ['resolveFeedingSession', () => commands.resolveFeedingSession(), 'resolve_feeding_session', { triggerSource: 'hungry_pet' }],
    ['submitFeedingReview', () => commands.submitFeedingReview(9, 3), 'submit_feeding_review', { sessionItemId: 9, rating: 3, elapsedMs: null }],
    ['openSettingsWindow', () => commands.openSettingsWindow(), 'open_settings_window', { action: 'vocab' }],
    ['getDistractors', () => commands.getDistractors(4), 'get_distractors', { excludeCardId: 4, count: 3 }],
    ['authLogout', () => commands.authLogout(), 'auth_logout', { force: false }],
    ['setNewCardCapSetting', () => commands.setNewCardCapSetting(12), 'set_new_card_cap', { cap: 12 }],
    ['authRegister without attribution', () => commands.authRegister('a@b.c', 'pw123456', 'An'), 'auth_register', { email: 'a@b.c', password: 'pw123456', name: 'An' }],
    ['oauthLoginGoogle with attribution', () => commands.oauthLoginGoogle({ source: 'fb' }), 'oauth_login_google', { utm: { source: 'fb' } }],
    ['saveShareImage', () => commands.saveShareImage('talmo-share.png', [1, 2]), 'save_binary_file', { suggestedName: 'talmo-share.png', bytes: [1, 2] }],
  ])('%s sends its command with its named arguments', async (_, call, command, args) => {
    shell.on(command, () => null);
    await call();
    expect(shell.calls).toEqual([{ command, args }]);
  });

  it('hands a rejection to the caller unchanged, for parseIpcError to read', async () => {
    shell.on('delete_vocab', () => {
      throw { code: 'CardNotFound', message: 'Card not found: 42' };
    });
    const failure = await commands.deleteVocab(42).catch((e: unknown) => e);
    expect(parseIpcError(failure)).toEqual({ code: 'CardNotFound', message: 'Card not found: 42' });
    const unknown = await commands.getPetState().catch((e: unknown) => e);
    expect(parseIpcError(unknown)).toEqual({ code: 'DatabaseError', message: 'Command get_pet_state not found' });
  });

  it.each([
    ['vi', 'Ổ đĩa đã đầy nên chưa lưu được. Hãy giải phóng dung lượng rồi thử lại nhé.'],
    ['en', 'The disk is full, so this was not saved. Free some space, then try again.'],
  ] as const)('tells any command failing for a full disk in the interface language (%s)', async (language, told) => {
    useSettingsStore.getState().setLanguage(language);
    shell.on('add_vocab', () => {
      throw { code: 'DiskFull', message: 'Database error: database or disk is full' };
    });
    shell.on('resolve_feeding_session', () => {
      throw { code: 'DiskFull', message: 'IO error: No space left on device (os error 28)' };
    });
    for (const call of [() => commands.addVocab({ deckId: 6, word: 'w', meaning: 'm' }), () => commands.resolveFeedingSession('manual')]) {
      expect(parseIpcError(await call().catch((e: unknown) => e))).toEqual({ code: 'DiskFull', message: told });
    }
  });

  it('logFrontend swallows a failure of its call', async () => {
    shell.on('log_frontend', () => {
      throw 'broken';
    });
    expect(commands.logFrontend('hello')).toBeUndefined();
    await Promise.resolve();
    expect(shell.calls).toEqual([{ command: 'log_frontend', args: { message: 'hello' } }]);
  });

  it('rejects instead of throwing when the page runs without the window shell', async () => {
    removeFakeShell();
    await expect(commands.getPetState()).rejects.toThrow('window shell unavailable');
  });
});
