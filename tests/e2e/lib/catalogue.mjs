// The interface's texts as the catalogue holds them, so a spec compares an element with the very
// text the page should show rather than a copy of it.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

const folder = resolve(import.meta.dirname, '../../../ui/src/i18n');

/** The catalogue text of `key` in `language` ("vi", the default, or "en"); fails when there is none. */
export function catalogueText(key, language = 'vi') {
  const source = readFileSync(`${folder}/${language}.ts`, 'utf8');
  const entry = new RegExp(`^\\s*${key}: ("(?:[^"\\\\]|\\\\.)*"),?$`, 'm').exec(source);
  if (!entry) throw new Error(`no text ${key} in the ${language} catalogue`);
  return JSON.parse(entry[1]);
}
