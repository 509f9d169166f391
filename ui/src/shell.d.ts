// The page-side interface that the program's window shell injects into every web view.
interface TalmoShell {
  readonly label: string;
}

interface Window {
  __TALMO_SHELL__?: TalmoShell;
}
