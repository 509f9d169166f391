// The account page of the settings window: the signed-out screens, or the signed-in account with
// sign-out, display name and devices.
import { useEffect, useState } from 'react';
import { useT, type TextKey } from '../i18n/catalogue';
import { authLogout, authLogoutDevice, authUpdateProfile } from '../ipc/commands';
import type { AuthDevice } from '../ipc/records';
import { Button } from '../widgets/Button';
import { PanelContainer, SectionHeading } from '../widgets/layout';
import { authErrorText, errorReason, nameFieldError } from './authRules';
import { CheckedInput } from './CheckedInput';
import { useAuthStore } from './authStore';
import { RandomNameButton } from './RandomNameButton';
import { SignedOutScreens } from './SignedOutScreens';
import { SyncConfirmPrompt } from './SyncConfirmPrompt';
import { useAuthEvents } from './useAuthEvents';
import { useSyncConfirmation } from './useSyncConfirmation';
import { SyncStatusLine } from '../sync/SyncStatusLine';
import './account.css';

/** How a device is named on the account page. */
export function deviceLabel(device: { id: string; device_name: string | null; current: boolean }, thisDevice: string) {
  const name = device.device_name ?? device.id.slice(0, 8);
  return device.current ? `${name} (${thisDevice})` : name;
}

function SignOutSection({ email }: { email: string }) {
  const T = useT();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [offerForce, setOfferForce] = useState(false);

  const signOut = async (force: boolean) => {
    setBusy(true);
    setError(null);
    try {
      await authLogout(force);
      setOfferForce(false);
    } catch (reason) {
      setError(authErrorText(reason, T));
      setOfferForce(errorReason(reason) === 'sync_pending');
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="account-section">
      <SectionHeading>{T.accountTitle}</SectionHeading>
      <p>
        {T.accountEmailLabel}: <strong>{email}</strong>
      </p>
      <Button variant="secondary" data-testid="sign-out" disabled={busy} onClick={() => void signOut(false)}>
        {T.accountSignOut}
      </Button>
      {error && <p className="auth-error">{error}</p>}
      {offerForce && (
        <button type="button" className="auth-force" disabled={busy} onClick={() => void signOut(true)}>
          {T.accountSignOutForce}
        </button>
      )}
    </section>
  );
}

function ProfileSection() {
  const T = useT();
  const name = useAuthStore((state) => state.name);
  const loadProfile = useAuthStore((state) => state.loadProfile);
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [nameError, setNameError] = useState<TextKey | null>(null);

  const closeEditor = () => {
    setEditing(false);
    setError(null);
    setNameError(null);
  };

  const save = async () => {
    setError(null);
    const refused = nameFieldError(draft);
    setNameError(refused);
    if (refused) return;
    try {
      await authUpdateProfile(draft.trim());
      await loadProfile();
      closeEditor();
    } catch (reason) {
      setError(authErrorText(reason, T));
    }
  };

  return (
    <section className="account-section">
      <SectionHeading>{T.accountPersonalInfoTitle}</SectionHeading>
      {editing ? (
        <CheckedInput
          value={draft}
          onChange={(event) => setDraft(event.target.value)}
          aria-label={T.accountNameLabel}
          error={nameError && T[nameError]}
          beside={
            <>
              <RandomNameButton onPick={setDraft} />
              <Button size="sm" onClick={() => void save()}>
                {T.accountSaveProfile}
              </Button>
              <Button variant="ghost" size="sm" onClick={closeEditor}>
                {T.accountCancelEdit}
              </Button>
            </>
          }
        />
      ) : (
        <p>
          {T.accountNameLabel}: <span>{name ?? T.accountNotSetYet}</span>{' '}
          <Button
            variant="ghost"
            size="sm"
            onClick={() => {
              setDraft(name ?? '');
              setEditing(true);
            }}
          >
            {T.accountEditProfile}
          </Button>
        </p>
      )}
      {error && <p className="auth-error">{error}</p>}
    </section>
  );
}

const NO_DEVICES: AuthDevice[] = [];

function DevicesSection() {
  const T = useT();
  const devices = useAuthStore((state) => state.profile?.devices ?? NO_DEVICES);
  const loadProfile = useAuthStore((state) => state.loadProfile);
  const [error, setError] = useState<string | null>(null);

  const logOut = async (id: string) => {
    setError(null);
    try {
      await authLogoutDevice(id);
      await loadProfile();
    } catch (reason) {
      setError(errorReason(reason));
    }
  };

  return (
    <section className="account-section">
      <SectionHeading>{T.accountDevicesLabel}</SectionHeading>
      <ul className="account-devices">
        {devices.map((device) => (
          <li key={device.id}>
            <span>{deviceLabel(device, T.accountThisDevice)}</span>
            {!device.current && (
              <Button variant="ghost" size="sm" onClick={() => void logOut(device.id)}>
                {T.accountLogOutDevice}
              </Button>
            )}
          </li>
        ))}
      </ul>
      {error && <p className="auth-error">{error}</p>}
    </section>
  );
}

function SignedInAccount({ email }: { email: string }) {
  const confirmation = useSyncConfirmation(email);
  useEffect(() => {
    void useAuthStore.getState().loadProfile();
  }, []);
  return (
    <PanelContainer>
      {confirmation.pending && <SyncConfirmPrompt email={email} onConfirmed={confirmation.confirmed} />}
      <SignOutSection email={email} />
      {/* While sync waits for the confirmation, a status of an earlier attempt would mislead. */}
      {!confirmation.pending && <SyncStatusLine />}
      <ProfileSection />
      <DevicesSection />
    </PanelContainer>
  );
}

export function AccountPanel() {
  const email = useAuthStore((state) => state.email);
  const phase = useAuthStore((state) => state.phase);
  useAuthEvents();
  useEffect(() => {
    if (useAuthStore.getState().phase === 'checking') void useAuthStore.getState().load();
  }, []);
  if (phase === 'checking') return <section className="account-panel" />;
  return (
    <section className="account-panel">
      {email === null ? <SignedOutScreens /> : <SignedInAccount email={email} />}
    </section>
  );
}
