import { capture, registerSuperProps } from '../analytics/analytics';
import { broadcast } from '../events/bridge';
import { useT } from '../i18n/catalogue';
import { PET_REGISTRY } from '../pets/registry';
import { useSettingsStore } from '../stores/settingsStore';
import { CuteIcon } from '../widgets/CuteIcon';
import { wrapIndex } from './dashboardRules';
import { PetPreview } from './PetPreview';

const OFFERED = PET_REGISTRY.filter((pet) => pet.available);

export function selectPet(id: string): void {
  useSettingsStore.getState().setSelectedPetId(id);
  broadcast('app://pet-selected', { pet_id: id });
  capture('pet_skin_changed', { pet_id: id });
  registerSuperProps({ pet_skin: id });
}

export function PetCarousel({ selectedPet, displaySize }: { selectedPet: string; displaySize: number }) {
  const T = useT();
  const index = Math.max(0, OFFERED.findIndex((pet) => pet.id === selectedPet));
  const shown = OFFERED[index];
  const move = (step: number) => selectPet(OFFERED[wrapIndex(index, step, OFFERED.length)].id);

  return (
    <div className="pet-carousel" data-tour="pet-carousel">
      <button type="button" className="pet-carousel__arrow" aria-label={T.petPrevious} onClick={() => move(-1)}>
        <CuteIcon name="chevron-left" size={28} />
      </button>
      <div className="pet-carousel__stage">
        <div className="pet-carousel__preview" style={{ width: displaySize, height: displaySize }}>
          <span className="pet-carousel__shadow" />
          <PetPreview petId={shown.id} displaySize={displaySize} />
        </div>
        <div className="pet-carousel__name">{T[shown.nameKey] || shown.id}</div>
        {shown.id === selectedPet && <span className="pet-carousel__chip">{T.dashboardActive}</span>}
      </div>
      <button type="button" className="pet-carousel__arrow" aria-label={T.petNext} onClick={() => move(1)}>
        <CuteIcon name="chevron-right" size={28} />
      </button>
    </div>
  );
}
