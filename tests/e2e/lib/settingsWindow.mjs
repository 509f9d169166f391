// Moving around the settings window the way a user does: the sidebar, or the account menu.
// Clicks go to the elements themselves, so a layer over the window (a wizard) does not catch them.
import { waitFor } from './program.mjs';

/** Opens a page by its id ("pet", "vocab", "general", ...) and waits until it is the current one. */
export async function openPage(settings, id) {
  const inSidebar = await settings.$(`.sidebar__pages [data-page="${id}"]`);
  if (inSidebar) {
    await inSidebar.evaluate((button) => button.click());
  } else {
    await settings.$eval('.account-menu__button', (button) => button.click());
    const item = await settings.waitForSelector(`.account-menu__item[data-page="${id}"]`);
    await item.evaluate((button) => button.click());
  }
  await waitFor(
    () =>
      settings.evaluate(
        (page) =>
          document.querySelector(`.sidebar__pages [data-page="${page}"][aria-current="page"]`) !== null ||
          document.querySelector('.account-menu__button.nav-row--active') !== null,
        id,
      ),
    { what: `page ${id}` },
  );
}
