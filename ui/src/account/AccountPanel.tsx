// The account panel of the settings window: sign-in, registration and the signed-in account.
export function AccountPanel() {
  return <section className="account-panel" />;
}
