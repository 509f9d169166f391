// The boards above a pet without a bubble: new words on offer, the day's study done, or its word.
import { t, useT } from '../i18n/catalogue';
import { useVocabStore } from '../feeding/vocabStore';
import { formatClockTime, formatDueTimeLabel } from '../pet/timeTexts';
import { PinyinDisplay } from '../quiz/PinyinDisplay';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { AbovePet, type AboveAnchor } from './Bubbles';

export function PetBoards({ anchor }: { anchor: AboveAnchor }) {
  const T = useT();
  const prompting = usePetStore((s) => s.isPromptingNewWords);
  const scheduled = usePetStore((s) => s.isShowingScheduledBoard);
  const reason = usePetStore((s) => s.noCardReason);
  const nextDueAt = usePetStore((s) => s.nextDueAt);
  const word = usePetStore((s) => s.activeWord);
  const language = useSettingsStore((s) => s.language);
  const typing = useSettingsStore((s) => s.typingEnabled);
  const pinyinOn = useSettingsStore((s) => s.pinyinEnabled);
  const petSize = useSettingsStore((s) => s.petSize);

  if (prompting) {
    return (
      <AbovePet anchor={anchor}>
        <div className="pet-board pet-board--clickable" data-interactive="" onClick={() => useVocabStore.getState().openNewWordSelection()}>
          <div>{T.petLearnNewTitle}</div>
          <div>{T.petTapHere}</div>
        </div>
      </AbovePet>
    );
  }
  if (scheduled) {
    const first =
      reason === 'cap_exhausted' ? T.petDoneToday : reason === 'all_mastered' ? T.petAllKnown : reason === 'scheduled' ? T.petEnoughStudy : T.petNotReviewTime;
    let second: string | null = null;
    if (reason === 'all_mastered') second = T.petGoToMyVocab;
    else if (reason === 'scheduled') second = t(T.petResumeAt, { time: formatDueTimeLabel(nextDueAt, T, language, Date.now()) });
    else if (nextDueAt) second = t(T.petSeeYouAt, { time: formatClockTime(new Date(nextDueAt), language) });
    return (
      <AbovePet anchor={anchor}>
        <div className="pet-board">
          <div>{first}</div>
          {second && <div>{second}</div>}
        </div>
      </AbovePet>
    );
  }
  if (!word) return null;
  const chinese = Boolean(word.pinyin);
  const question = chinese ? T.petStudyQuestionZh : typing ? T.petStudyQuestion : T.petStudyQuestionMcq;
  const main = chinese ? word.word : typing ? word.meaning : word.word;
  return (
    <AbovePet anchor={anchor}>
      <div className="pet-board" style={{ ['--pet-size' as string]: `${petSize}px` }} data-testid="word-board">
        <div>{question}</div>
        <div className="pet-board__main">{main}</div>
        {pinyinOn && chinese && <PinyinDisplay pinyin={word.pinyin} tone_marks={word.tone_marks} />}
      </div>
    </AbovePet>
  );
}
