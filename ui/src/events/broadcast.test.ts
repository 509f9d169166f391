import { installFakeShell, removeFakeShell } from '../testing/fakeShell';
import { broadcastPetState, requestFeedNow, wakeOverlayNow } from './broadcast';

describe('broadcasts', () => {
  afterEach(removeFakeShell);

  it.each([
    ['requestFeedNow with cards', () => requestFeedNow([3, 4]), [['pet://feed-now', { cardIds: [3, 4] }]]],
    ['requestFeedNow without cards sends an empty object', () => requestFeedNow([]), [['pet://feed-now', {}]]],
    [
      'wakeOverlayNow',
      wakeOverlayNow,
      [
        ['pet://vocab-updated', {}],
        ['pet://due-card-ready', { has_due: true, no_card_reason: null, next_due_at: null }],
      ],
    ],
  ])('%s', (_, send, expected) => {
    const shell = installFakeShell();
    send();
    expect(shell.emitted.map(({ event, payload }) => [event, payload])).toEqual(expected);
  });

  it('writes a failed broadcast to the console and carries on', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    broadcastPetState({ hunger_level: 1, exp: 0, level: 1, position_x: 0, position_y: 0, is_paused: false });
    await Promise.resolve();
    expect(error).toHaveBeenCalledWith('broadcast pet://state-changed failed', expect.any(Error));
  });
});
