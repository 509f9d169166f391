// Times the pet says aloud: the local clock time, and when it will be hungry again.
import { t, type Catalogue } from '../i18n/catalogue';
import type { Language } from '../stores/settingsStore';

export function formatClockTime(time: Date, language: Language): string {
  return time.toLocaleTimeString(language === 'vi' ? 'vi-VN' : 'en-US', {
    hour: '2-digit',
    minute: '2-digit',
    hour12: false,
  });
}

function sameLocalDate(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

function parse(time: string | null): Date | null {
  if (!time) return null;
  const date = new Date(time);
  return Number.isNaN(date.getTime()) ? null : date;
}

export function formatPetFullMessage(
  texts: Catalogue,
  language: Language,
  nextDueAt: string | null,
  capExhausted: boolean,
  now: number,
): string {
  const due = parse(nextDueAt);
  if (!due) return capExhausted ? texts.petFullBackTomorrow : texts.petFullBackLater;
  const time = formatClockTime(due, language);
  return t(sameLocalDate(due, new Date(now)) ? texts.petFullBackAt : texts.petFullBackTomorrowAt, { time });
}

export function formatDueTimeLabel(time: string | null, texts: Catalogue, language: Language, now: number): string {
  const due = parse(time);
  if (!due) return texts.petTimeLater;
  if (!sameLocalDate(due, new Date(now))) return texts.petTimeTomorrow;
  return formatClockTime(due, language);
}
