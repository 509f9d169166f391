import { catalogueFor } from '../i18n/catalogue';
import { useSettingsStore } from '../stores/settingsStore';
import type { CommandArgs, CommandName, CommandReply } from './commandMap';
import { DISK_FULL, isIpcError } from './ipcError';
import { shellInvoke } from './shell';

/**
 * Calls a command through the window shell. A failure for a full disk is told in the interface
 * language, so that every screen that shows a failure's text says so; anything else is passed on
 * untouched.
 */
export function invoke<K extends CommandName>(name: K, args: CommandArgs<K>): Promise<CommandReply<K>> {
  return (shellInvoke(name, args) as Promise<CommandReply<K>>).catch((reason: unknown) =>
    Promise.reject(
      isIpcError(reason) && reason.code === DISK_FULL
        ? { code: DISK_FULL, message: catalogueFor(useSettingsStore.getState().language).diskFull }
        : reason,
    ),
  );
}
