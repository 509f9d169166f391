import { Component, type ErrorInfo, type ReactNode } from 'react';
import { captureException } from '../analytics/analytics';
import { catalogueFor } from '../i18n/catalogue';
import { useSettingsStore } from '../stores/settingsStore';
import { Button } from './Button';

interface Props {
  children: ReactNode;
  /** Drawn instead of the failed children; without it, a full-window error panel. */
  fallback?: ReactNode;
}

interface State {
  error: Error | null;
}

export class ErrorBoundary extends Component<Props, State> {
  state: State = { error: null };

  static getDerivedStateFromError(error: Error): State {
    return { error };
  }

  componentDidCatch(error: Error, info: ErrorInfo) {
    console.error('ErrorBoundary caught:', error, info.componentStack);
    captureException(error, { component_stack: info.componentStack ?? null });
  }

  render() {
    const { error } = this.state;
    if (!error) return this.props.children;
    if (this.props.fallback !== undefined) return this.props.fallback;
    const T = catalogueFor(useSettingsStore.getState().language);
    return (
      <div className="error-panel">
        <div className="error-panel__card" role="alert">
          <h1 className="error-panel__title">{T.errorBoundaryTitle}</h1>
          {error.message && <pre className="error-panel__message">{error.message}</pre>}
          <p className="error-panel__hint">{T.errorBoundaryHint}</p>
          <Button variant="danger" onClick={() => this.setState({ error: null })}>
            {T.errorBoundaryRetry}
          </Button>
        </div>
      </div>
    );
  }
}
