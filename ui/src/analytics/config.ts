// Build settings: empty unless the build provides them, and empty means the feature stays off.
export const APP_VERSION = '0.2.2';

export interface AnalyticsConfig {
  /** Public project key of the analytics service. */
  key: string;
  /** Ingestion address of the analytics service. */
  host: string;
  /** Base address of the maker's web service. */
  apiBase: string;
}

export const BUILD_CONFIG: AnalyticsConfig = {
  key: import.meta.env.VITE_POSTHOG_KEY ?? '',
  host: import.meta.env.VITE_POSTHOG_HOST ?? '',
  apiBase: import.meta.env.VITE_API_BASE ?? '',
};
