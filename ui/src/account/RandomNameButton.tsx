// The dice beside a display-name field: offers a random cute name.
import { useT } from '../i18n/catalogue';
import { Button } from '../widgets/Button';
import { randomDisplayName } from './authRules';

export function RandomNameButton({ onPick }: { onPick: (name: string) => void }) {
  const T = useT();
  const pick = () => onPick(randomDisplayName(T.randomNameAdjectives, T.randomNameAnimals));
  return (
    <Button variant="ghost" size="sm" aria-label={T.authRandomNameAria} onClick={pick}>
      🎲
    </Button>
  );
}
