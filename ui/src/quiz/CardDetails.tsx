// The word with its pinyin, phonetics and part of speech, as the quiz cards show it.
import type { StudyLang } from '../decks/deckRules';
import { useT } from '../i18n/catalogue';
import type { CardDetails as Details } from '../ipc/records';
import { useSettingsStore } from '../stores/settingsStore';
import { flagPicture } from '../widgets/flags';
import { PinyinDisplay } from './PinyinDisplay';
import { SpeakerButton } from './Pronunciation';
import { posLabel } from './posLabel';

export function Flag({ lang }: { lang: StudyLang }) {
  return <img className="flag" src={flagPicture(lang)} alt="" width={16} height={12} />;
}

export function WordHeading({ card }: { card: Details & { word: string } }) {
  const pinyinEnabled = useSettingsStore((s) => s.pinyinEnabled);
  return (
    <div className="word-heading">
      <div className="word-heading__line">
        <span className="word-heading__word">{card.word}</span>
        <SpeakerButton card={card} />
      </div>
      {pinyinEnabled && <PinyinDisplay pinyin={card.pinyin} tone_marks={card.tone_marks} />}
      <CardPhonetics card={card} />
    </div>
  );
}

export function CardPhonetics({ card }: { card: Details }) {
  const language = useSettingsStore((s) => s.language);
  useT();
  return (
    <div className="card-phonetics">
      {card.phon_br && (
        <span>
          <Flag lang="en" /> {card.phon_br}
        </span>
      )}
      {card.phon_n_am && <span>🇺🇸 {card.phon_n_am}</span>}
      {card.pos && <span className="card-phonetics__pos">{posLabel(card.pos, language)}</span>}
    </div>
  );
}
