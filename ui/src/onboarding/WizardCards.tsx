import type { ReactNode } from 'react';
import type { StudyLang } from '../decks/deckRules';
import { CuteIcon } from '../widgets/CuteIcon';
import { flagPicture } from '../widgets/flags';

function CardButton({ className, onClick, children }: { className: string; onClick: () => void; children: ReactNode }) {
  return (
    <button type="button" className={`wizard-card ${className}`} onClick={onClick}>
      {children}
    </button>
  );
}

export function LangCard({ lang, title, sub, onClick }: { lang: StudyLang; title: string; sub: string; onClick: () => void }) {
  return (
    <CardButton className="wizard-card--big" onClick={onClick}>
      <img className="wizard-card__flag" src={flagPicture(lang)} alt="" />
      <span className="wizard-card__title">{title}</span>
      <span className="wizard-card__sub">{sub}</span>
    </CardButton>
  );
}

export function GoalCard({ Icon, title, sub, onClick }: { Icon: string; title: string; sub: string; onClick: () => void }) {
  return (
    <CardButton className="wizard-card--big" onClick={onClick}>
      <span className="wizard-card__icon">
        <CuteIcon name={Icon} size={28} />
      </span>
      <span className="wizard-card__title">{title}</span>
      <span className="wizard-card__sub">{sub}</span>
    </CardButton>
  );
}

export function LevelCard({ title, sub, onClick }: { title: string; sub: string; onClick: () => void }) {
  return (
    <CardButton className="wizard-card--row" onClick={onClick}>
      <span className="wizard-card__title">{title}</span>
      <span className="wizard-card__sub">{sub}</span>
    </CardButton>
  );
}
