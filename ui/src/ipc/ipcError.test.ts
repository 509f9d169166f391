import { isIpcError, parseIpcError } from './ipcError';

describe('parseIpcError', () => {
  it.each([
    ['a command error record', { code: 'CardNotFound', message: 'Card not found: 42' }, { code: 'CardNotFound', message: 'Card not found: 42' }],
    ['the dispatcher text', 'Command nope not found', { code: 'DatabaseError', message: 'Command nope not found' }],
    ['a thrown error', new Error('IPC call timed out after 10000ms'), { code: 'DatabaseError', message: 'IPC call timed out after 10000ms' }],
    ['a record with a numeric code', { code: 5, message: 'x' }, { code: 'DatabaseError', message: '{"code":5,"message":"x"}' }],
    ['null', null, { code: 'DatabaseError', message: 'null' }],
    ['a number', 7, { code: 'DatabaseError', message: '7' }],
  ])('normalises %s', (_, reason, expected) => {
    expect(parseIpcError(reason)).toEqual(expected);
  });

  it('accepts only records whose code and message are both texts', () => {
    expect(isIpcError({ code: 'Auth', message: 'invalid_credentials' })).toBe(true);
    expect(isIpcError({ code: 'Auth' })).toBe(false);
    expect(isIpcError(null)).toBe(false);
  });
});
