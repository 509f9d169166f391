// The statistics page of the settings window.
export function StatsPage() {
  return <section className="stats-page" />;
}
