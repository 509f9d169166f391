// The notices of the word lists compiled into the program, taken from the repository's own files
// at build time so the program and the repository always carry the same texts.
import notice from '../../../data/NOTICE.md?raw';
import britfone from '../../../data/licences/britfone-MIT.txt?raw';
import cmuPackage from '../../../data/licences/cmu-pronouncing-dictionary-ISC.txt?raw';
import cmudict from '../../../data/licences/cmudict-NOTICE.txt?raw';
import hsk from '../../../data/licences/complete-hsk-vocabulary-MIT.txt?raw';
import hskLevels from '../../../data/licences/hsk-vocabulary-MIT.txt?raw';

export interface LicenceText {
  name: string;
  text: string;
}

export interface SourceLink {
  label: string;
  url: string;
}

export const NOTICE_TEXT = notice;

export const LICENCE_TEXTS: readonly LicenceText[] = [
  { name: 'Complete HSK Vocabulary (MIT)', text: hsk },
  { name: 'HSK Vocabulary (MIT)', text: hskLevels },
  { name: 'Britfone (MIT)', text: britfone },
  { name: 'CMU Pronouncing Dictionary', text: cmudict },
  { name: 'cmu-pronouncing-dictionary (ISC)', text: cmuPackage },
];

const LINK_LINE = /^- (.+): (https?:\/\/\S+)$/;

/** The "- label: address" lines of the notice's links section. */
export function sourceLinks(text: string): SourceLink[] {
  const section = text.split(/^## Links$/m)[1] ?? '';
  return section
    .split(/\r?\n/)
    .map((line) => LINK_LINE.exec(line.trim()))
    .filter((match): match is RegExpExecArray => match !== null)
    .map(([, label, url]) => ({ label, url }));
}

export const SOURCE_LINKS = sourceLinks(notice);
