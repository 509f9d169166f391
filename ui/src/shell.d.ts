// The page-side interface that the program's window shell injects into every web view.

/** A command failure as the back end reports it: an `AppError` record or the dispatcher's plain text. */
type TalmoShellRejection = { code: string; message: string } | string;

interface TalmoShellEvent<P = unknown> {
  readonly event: string;
  readonly payload: P;
}

interface TalmoShell {
  /** The web view's label: "overlay" or "settings". */
  readonly label: string;
  /** Calls a back-end command; rejects with a `TalmoShellRejection`. */
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  /** Hears the event from every sender, this window included; returns the function that stops listening. */
  listen(event: string, handler: (event: TalmoShellEvent) => void): () => void;
  /** Broadcasts to every window, the sender included. */
  emit(event: string, payload?: unknown): void;
  /** Hands the URL to the system's default handler. */
  openUrl(url: string): void;
}

interface Window {
  __TALMO_SHELL__?: TalmoShell;
  /** Role set by the shell's start-up script in the settings window. */
  __WINDOW_TYPE__?: string;
  __pointerX: number;
  __pointerY: number;
}

interface ImportMetaEnv {
  /** Public project key of the analytics service; empty keeps analytics off. */
  readonly VITE_POSTHOG_KEY?: string;
  /** Ingestion address of the analytics service. */
  readonly VITE_POSTHOG_HOST?: string;
  /** Base address of the maker's web service (install attribution). */
  readonly VITE_API_BASE?: string;
  /** Support address shown on the support page. */
  readonly VITE_SUPPORT_EMAIL?: string;
  /** The maker's web site; its "/privacy" page holds the privacy policy. */
  readonly VITE_WEBSITE_URL?: string;
  /** The maker's social-network page. */
  readonly VITE_FANPAGE_URL?: string;
  /** The users' community group. */
  readonly VITE_COMMUNITY_GROUP_URL?: string;
}
