// The notices of the sources compiled into the program.
export function LicencesView() {
  return <section className="licences-view" />;
}
