import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { rootFor } from './roles';
import './styles.css';

const container = document.getElementById('root');
if (container) {
  const label = window.__TALMO_SHELL__?.label ?? 'settings';
  document.documentElement.dataset.role = label;
  createRoot(container).render(<StrictMode>{rootFor(label)}</StrictMode>);
}
