import type { CommandArgs, CommandName, CommandReply } from './commandMap';
import { shellInvoke } from './shell';

/** Calls a command through the window shell; the reply is passed on untouched. */
export function invoke<K extends CommandName>(name: K, args: CommandArgs<K>): Promise<CommandReply<K>> {
  return shellInvoke(name, args) as Promise<CommandReply<K>>;
}
