import dispatcherTable from '../../../src/commands/command_names.h?raw';
import { COMMAND_NAMES } from './commandMap';

describe('command map', () => {
  it("names the back end dispatcher's commands, in its order", () => {
    const backEnd = [...dispatcherTable.matchAll(/^\s*"(\w+)",$/gm)].map((match) => match[1]);
    expect(backEnd).toHaveLength(79);
    expect(Object.keys(COMMAND_NAMES)).toEqual(backEnd);
  });
});
