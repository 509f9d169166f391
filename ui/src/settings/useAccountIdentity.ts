// The signed-in user's name and e-mail for the account menu.
export interface AccountIdentity {
  name: string | null;
  email: string | null;
}

export function useAccountIdentity(): AccountIdentity {
  return { name: null, email: null };
}
