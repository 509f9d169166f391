import { PetLottie } from '../widgets/PetLottie';

export function PetPreview({ petId, displaySize }: { petId: string; displaySize: number }) {
  return <PetLottie path={`/image/${petId}/hi.json`} size={displaySize} className="pet-preview" />;
}
