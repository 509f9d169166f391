// The pet page of the settings window: the pet's numbers, its look and how it behaves.
import { useT } from '../i18n/catalogue';
import { useFormatNumber } from '../i18n/numbers';
import { petEntry } from '../pets/registry';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { Card, PanelContainer, SectionHeading, SettingRow } from '../widgets/layout';
import { Toggle } from '../widgets/Toggle';
import { PET_SIZE_OPTIONS, previewDisplaySize } from './dashboardRules';
import { LevelBadge } from './LevelBadge';
import { PetCarousel } from './PetCarousel';
import {
  requestPause,
  setGhostMode,
  setPatrolBottom,
  setSpacedMode,
  setTypingMode,
} from './petSettingsActions';
import { StatBar } from './StatBar';
import { useChineseDeckActive } from './useChineseDeckActive';
import { usePetSizeChoice } from './usePetSizeChoice';

export function PetDashboard() {
  const T = useT();
  const format = useFormatNumber();
  const { hungerLevel, level, exp } = usePetStore();
  const s = useSettingsStore();
  const chooseSize = usePetSizeChoice();
  const chineseActive = useChineseDeckActive();
  const expMax = level * 100;

  return (
    <PanelContainer wide>
      <div className="dashboard-grid">
        <Card className="dashboard-card dashboard-card--pet">
          <LevelBadge level={level} label={T[petEntry(s.selectedPetId).nameKey]} />
          <StatBar
            variant="hunger"
            label={T.statsHungerLabel}
            value={hungerLevel}
            max={100}
            valueText={`${format(Math.round(hungerLevel))}%`}
          />
          <StatBar variant="exp" label="EXP" value={exp} max={expMax} valueText={`${format(exp)}/${format(expMax)}`} />
          <hr className="dashboard-card__separator" />
          <PetCarousel selectedPet={s.selectedPetId} displaySize={previewDisplaySize(s.petSize)} />
        </Card>
        <Card className="dashboard-card">
          <div className="dashboard-size">
            <div className="setting-row__label">{T.dashboardPetSize}</div>
            <div className="dashboard-size__choices">
              {PET_SIZE_OPTIONS.map(({ size, labelKey }) => (
                <button
                  key={size}
                  type="button"
                  className={`size-choice ${s.petSize === size ? 'size-choice--active' : ''}`.trim()}
                  aria-pressed={s.petSize === size}
                  onClick={() => chooseSize(size)}
                >
                  {T[labelKey]}
                </button>
              ))}
            </div>
          </div>
          <hr className="dashboard-card__separator" />
          <div data-tour="pet-modes">
            <SwitchRow
              label={T.settingsSpacedMode}
              description={s.petMode === 'mode2' ? T.settingsSpacedModeDescOn : T.settingsSpacedModeDescOff}
              checked={s.petMode === 'mode2'}
              onChange={setSpacedMode}
            />
            <SwitchRow
              label={T.settingsGhostMode}
              description={s.petMode === 'mode3' ? T.settingsGhostModeDescOn : T.settingsGhostModeDescOff}
              checked={s.petMode === 'mode3'}
              onChange={setGhostMode}
            />
            <SwitchRow
              label={T.settingsPatrolBottom}
              description={T.settingsPatrolBottomDesc}
              checked={s.patrolBottom}
              onChange={setPatrolBottom}
            />
            <SwitchRow
              label={T.settingsTypingMode}
              description={s.typingEnabled ? T.settingsTypingModeDesc : T.settingsTypingModeDescOff}
              checked={s.typingEnabled}
              onChange={setTypingMode}
              border={false}
            />
            <SwitchRow
              label={T.settingsAudioEnabled}
              description={s.audioEnabled ? T.settingsAudioEnabledDescOn : T.settingsAudioEnabledDescOff}
              checked={s.audioEnabled}
              onChange={s.setAudioEnabled}
              border={false}
            />
          </div>
        </Card>
        {(s.petMode === 'mode2' || s.petMode === 'mode3') && (
          <Card className="dashboard-card">
            <SwitchRow
              label={T.settingsPause}
              description={T.settingsPauseDesc}
              checked={s.isPaused}
              onChange={requestPause}
              border={false}
            />
          </Card>
        )}
        {chineseActive && (
          <section className="dashboard-chinese" data-tour="chinese-settings">
            <SectionHeading icon="book">{T.settingsHeadingChinese}</SectionHeading>
            <Card className="dashboard-card">
              <SwitchRow
                label={T.settingsPinyinEnabled}
                description={s.pinyinEnabled ? T.settingsPinyinEnabledDescOn : T.settingsPinyinEnabledDescOff}
                checked={s.pinyinEnabled}
                onChange={s.setPinyinEnabled}
                border={false}
              />
            </Card>
          </section>
        )}
      </div>
    </PanelContainer>
  );
}

function SwitchRow({
  label,
  description,
  checked,
  onChange,
  border = true,
}: {
  label: string;
  description: string;
  checked: boolean;
  onChange: (value: boolean) => void;
  border?: boolean;
}) {
  return (
    <SettingRow label={label} description={description} border={border}>
      <Toggle checked={checked} onChange={onChange} label={label} />
    </SettingRow>
  );
}
