// The vocabulary page of the settings window.
export interface VocabAction {
  action: string;
  nonce: number;
}

export interface VocabPageProps {
  subtab: number;
  onSubtabChange: (subtab: number) => void;
  action: VocabAction | null;
  studyLangOverride?: 'en' | 'zh';
}

export function VocabPage(_props: VocabPageProps) {
  return <section className="vocab-page" />;
}
