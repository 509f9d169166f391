import { useT } from '../i18n/catalogue';
import { useWriteFailureStore } from '../stores/writeFailureStore';
import { CuteToast } from './CuteToast';

const SHOWN_MS = 8000;

/** The settings window's word for a change it could not keep because the disk is full. */
export function WriteFailureToast() {
  const T = useT();
  const diskFull = useWriteFailureStore((state) => state.diskFull);
  const dismiss = useWriteFailureStore((state) => state.dismiss);
  return <CuteToast show={diskFull} message={T.diskFull} durationMs={SHOWN_MS} onDismiss={dismiss} />;
}
