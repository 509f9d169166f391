// While the shell walks the pet, the page's copy of its place is only brought up to date when the
// motion machine decides. Whatever reads the place for the pointer (click-through, a drag's start)
// first asks the machine to catch up to now.
let catchUp: () => void = () => undefined;

/** Makes `fn` the catch-up until the returned function is called. */
export function setPetCatchUp(fn: () => void): () => void {
  catchUp = fn;
  return () => {
    if (catchUp === fn) catchUp = () => undefined;
  };
}

/** Brings the pet's place in the stores up to now. */
export function catchUpPetPlace(): void {
  catchUp();
}
