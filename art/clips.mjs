// Every clip the interface plays: file under ui/public/image/, what it shows, and how it is drawn.
// Pets are drawn facing right; a left-facing clip is mirrored.
import { ACTS, actMotion } from './actions.mjs';
import { flame } from './flames.mjs';
import { PETS } from './pets/index.mjs';

const PET_FPS = 12;
const PEEK_FPS = 30;

const LENGTHS = { walk: 24, hi: 24, hungry: 24, sleeping: 36, eating: 24, happy: 24, learning: 36, peek: 45 };

const petClip = (pet, file, act, { faces = 'right', fps = PET_FPS, options } = {}) => ({
  file: `${pet}/${file}.json`, fps, faces, length: LENGTHS[act], loops: act !== 'peek',
  make() {
    const shown = ACTS[act](PETS[pet], LENGTHS[act], options);
    return { rig: PETS[pet].build(shown.slots), motion: actMotion(shown) };
  },
});

const smallPet = (pet) => [
  petClip(pet, 'idle', 'walk'),
  petClip(pet, 'hi', 'hi'),
  petClip(pet, 'hungry', 'hungry'),
  petClip(pet, 'sleeping', 'sleeping'),
  petClip(pet, 'eating', 'eating'),
  petClip(pet, 'happy', 'happy'),
  petClip(pet, 'learning', 'learning'),
];

const streak = (level) => {
  const drawn = flame(level);
  return { file: `animationstreak/streak${level}.json`, fps: PET_FPS, faces: 'right', length: drawn.length, loops: true, make: () => drawn };
};

export const CLIPS = [
  petClip('default', 'carry', 'walk', { faces: 'left', options: { carrying: true } }),
  petClip('default', 'hungry', 'hungry', { faces: 'left' }),
  petClip('default', 'sleeping', 'sleeping', { faces: 'left' }),
  petClip('default', 'peek', 'peek', { fps: PEEK_FPS }),
  petClip('default', 'hi', 'hi'),
  petClip('default', 'eating', 'eating'),
  petClip('default', 'happy', 'happy'),
  petClip('default', 'learning', 'learning'),
  ...smallPet('otter'),
  ...smallPet('duck'),
  ...[1, 2, 3, 4].map(streak),
];
