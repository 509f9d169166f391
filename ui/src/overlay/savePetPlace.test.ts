import { useWriteFailureStore } from '../stores/writeFailureStore';
import { withFakeShell } from '../testing/fakeShell';
import { savePetPlace } from './savePetPlace';

const shell = withFakeShell('overlay');
const told = () => useWriteFailureStore.getState().diskFull;
const closeNotice = () => useWriteFailureStore.getState().dismiss();

describe("saving the pet's place", () => {
  it('tells a full disk once across walks, at every drag, and again after a save was kept', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let reply: () => unknown = () => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    };
    shell().on('save_pet_position', () => reply());

    await savePetPlace(10, 20);
    expect(told()).toBe(true);
    closeNotice();
    await savePetPlace(30, 40);
    expect(told()).toBe(false);
    await savePetPlace(50, 60, { byHand: true });
    expect(told()).toBe(true);

    // The next move saves where the pet then stands, and takes the notice away.
    reply = () => null;
    await savePetPlace(70, 80);
    expect(told()).toBe(false);
    expect(shell().calls.map((call) => call.args)).toEqual([
      { x: 10, y: 20 },
      { x: 30, y: 40 },
      { x: 50, y: 60 },
      { x: 70, y: 80 },
    ]);

    reply = () => {
      throw { code: 'DatabaseError', message: 'database is locked' };
    };
    await savePetPlace(90, 100);
    expect(told()).toBe(false);
    reply = () => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    };
    await savePetPlace(110, 120);
    expect(told()).toBe(true);
  });
});
