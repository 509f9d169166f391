// The statistics page of the settings window: learned words, cards due, streak, memory strength.
import { m, useReducedMotion } from 'motion/react';
import { useEffect, useState } from 'react';
import { capture } from '../analytics/analytics';
import { useT } from '../i18n/catalogue';
import { useFormatNumber } from '../i18n/numbers';
import { getMemoryStrength, getMyVocabCounts, getReviewStreak } from '../ipc/commands';
import type { MemoryStrength } from '../ipc/records';
import { petEntry } from '../pets/registry';
import { STORAGE_KEYS, storageGet, storageSet } from '../storage/localStorage';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { AnimatedNumber } from '../widgets/AnimatedNumber';
import { Button } from '../widgets/Button';
import { Card, PanelContainer, SectionHeading } from '../widgets/layout';
import { PetLottie } from '../widgets/PetLottie';
import {
  parseStoredMilestone,
  STREAK_FLAME_SIZE,
  streakAnimationLevel,
  statsFigures,
  streakMilestoneToFire,
} from './progressRules';
import { ShareModal, type SharePayload } from './ShareModal';
import { StatCard } from './StatCard';
import { LearningPet, StreakFlame } from './StreakFlame';
import { StrengthBreakdown } from './StrengthBreakdown';
import './progress.css';

function reportStreakMilestone(streak: number): void {
  const milestone = streakMilestoneToFire(streak, parseStoredMilestone(storageGet(STORAGE_KEYS.lastStreakFired)));
  if (milestone === null) return;
  capture('streak_milestone', { streak, milestone });
  storageSet(STORAGE_KEYS.lastStreakFired, String(milestone));
}

export function StatsPage() {
  const texts = useT();
  const format = useFormatNumber();
  const reducedMotion = useReducedMotion() ?? false;
  const level = usePetStore((state) => state.level);
  const pet = petEntry(useSettingsStore((state) => state.selectedPetId));
  const [figures, setFigures] = useState({ learned: 0, dueToday: 0 });
  const [streak, setStreak] = useState(0);
  const [strength, setStrength] = useState<MemoryStrength | null>(null);
  const [share, setShare] = useState<SharePayload | null>(null);

  useEffect(() => {
    let live = true;
    Promise.all([getMyVocabCounts('learning'), getMyVocabCounts('mastered')])
      .then(([learning, mastered]) => live && setFigures(statsFigures(learning, mastered)))
      .catch((error: unknown) => console.error('get_my_vocab failed:', error));
    getReviewStreak()
      .then((days) => {
        if (!live) return;
        setStreak(days);
        reportStreakMilestone(days);
      })
      .catch((error: unknown) => console.error('get_review_streak failed:', error));
    getMemoryStrength()
      .then((reply) => live && setStrength(reply))
      .catch((error: unknown) => console.error('get_memory_strength failed:', error));
    return () => {
      live = false;
    };
  }, []);

  const { learned, dueToday } = figures;
  const flameSize = STREAK_FLAME_SIZE[streakAnimationLevel(streak)];

  return (
    <PanelContainer className="stats-page">
      <section data-tour="stats-cards" className="stats-page__cards">
        <div className="stats-page__header">
          <SectionHeading icon="stats">{texts.statsHeadingVocab}</SectionHeading>
          <Button
            variant="secondary"
            size="sm"
            icon="share"
            className="stats-page__share"
            onClick={() => setShare({ kind: 'stats', streak, level, words: learned })}
          >
            {texts.shareTitle}
          </Button>
        </div>
        <m.div
          className="stats-hero"
          initial={{ scale: 0.96, opacity: 0 }}
          animate={{ scale: 1, opacity: 1 }}
          transition={{ duration: 0.4 }}
        >
          <PetLottie
            path={pet.clips.happy}
            size={96}
            fallback={
              <span className="clip-fallback" role="img" aria-hidden="true">
                🐾
              </span>
            }
          />
          <div className="stats-hero__text">
            <div className="stats-hero__label">{texts.statsLearned}</div>
            <span data-stat="learned" data-value={learned}>
              <AnimatedNumber className="stats-hero__value" value={learned} />
            </span>
            <div className="stats-hero__cheer">{learned === 0 ? texts.statsPetCheerZero : texts.statsPetCheerSome}</div>
          </div>
        </m.div>
        <div className="stats-page__tiles">
          <StatCard
            label={texts.statsDueToday}
            value={<span data-stat="due-today">{format(dueToday)}</span>}
            sub={dueToday === 0 ? texts.statsDueTodaySubZero : texts.statsDueTodaySubNonzero}
            icon={<LearningPet clip={pet.clips.learning} size={flameSize} />}
            minHeight={flameSize}
          />
          <StatCard
            label={texts.statsStreak}
            variant="brand"
            value={<span data-stat="streak">{format(streak)}</span>}
            sub={streak > 0 ? texts.statsStreakSubGood : texts.statsStreakSubZero}
            icon={<StreakFlame streak={streak} />}
            minHeight={flameSize}
            delay={0.08}
          />
        </div>
      </section>
      <SectionHeading>{texts.statsHeadingStrength}</SectionHeading>
      <Card className="stats-page__strength">
        {strength && <StrengthBreakdown strength={strength} texts={texts} reducedMotion={reducedMotion} />}
      </Card>
      <ShareModal open={share !== null} payload={share} onClose={() => setShare(null)} />
    </PanelContainer>
  );
}
