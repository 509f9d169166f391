// The settings window's quiz tab: a batch quiz over a feeding session.
export function QuizTab() {
  return <section className="quiz-tab" />;
}
