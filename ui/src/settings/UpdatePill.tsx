import { t, useT } from '../i18n/catalogue';
import { progressPercent, useUpdateStore } from './updateStore';

export function UpdatePill() {
  const T = useT();
  const { updateInfo, progress, isInstalling, installError, runInstall } = useUpdateStore();
  if (!updateInfo) return null;

  const percent = progressPercent(progress);
  let label: string;
  if (isInstalling) label = percent === null ? T.updateInProgress : t(T.updateProgress, { percent });
  else if (installError) label = T.updateRetry;
  else label = t(T.updateAvailable, { version: updateInfo.version });

  return (
    <button
      type="button"
      className={`update-pill ${installError ? 'update-pill--failed' : ''}`.trim()}
      title={installError ?? updateInfo.notes ?? undefined}
      disabled={isInstalling}
      onClick={() => void runInstall()}
    >
      <span className="update-pill__arrow" aria-hidden="true">
        ↑
      </span>
      {label}
    </button>
  );
}
