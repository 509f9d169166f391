// The achievements page of the settings window.
export function AchievementsPage() {
  return <section className="achievements-page" />;
}
