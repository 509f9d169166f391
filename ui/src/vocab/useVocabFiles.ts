// Importing a CSV or XLSX file into the import deck, and saving the XLSX template.
import { useCallback, useState } from 'react';
import { capture, captureException } from '../analytics/analytics';
import { broadcast } from '../events/bridge';
import { useT } from '../i18n/catalogue';
import { buildVocabTemplateXlsx, importVocabCsv, importVocabXlsx, saveBinaryFile } from '../ipc/commands';
import { parseIpcError } from '../ipc/ipcError';
import type { ImportResult } from '../ipc/records';
import { unlockAndCelebrate } from './achievements';
import { IMPORT_DECK_ID, importErrorText, importResultText, isXlsxFile, MAX_IMPORT_BYTES, readVocabFileText, TEMPLATE_FILE_NAME } from './vocabRules';

export interface FileMessage {
  kind: 'success' | 'error';
  text: string;
}

async function sendFile(file: File): Promise<ImportResult> {
  if (isXlsxFile(file.name)) return importVocabXlsx(IMPORT_DECK_ID, Array.from(new Uint8Array(await file.arrayBuffer())));
  return importVocabCsv(IMPORT_DECK_ID, await readVocabFileText(file));
}

export function useVocabFiles(reload: () => Promise<void>) {
  const T = useT();
  const [importing, setImporting] = useState(false);
  const [message, setMessage] = useState<FileMessage | null>(null);
  const [templateSaved, setTemplateSaved] = useState(false);

  const importFile = useCallback(
    async (file: File) => {
      setImporting(true);
      setMessage(null);
      try {
        if (file.size > MAX_IMPORT_BYTES) {
          setMessage({ kind: 'error', text: T.vocabImportFileTooLarge });
          return;
        }
        const result = await sendFile(file);
        await reload();
        setMessage({ kind: 'success', text: importResultText(result, T) });
        broadcast('pet://vocab-updated', {});
        capture('vocab_imported', { count: result.added, file_size: file.size });
        void unlockAndCelebrate('import_csv');
      } catch (error) {
        captureException(error, { where: 'vocab_csv_import' });
        setMessage({ kind: 'error', text: importErrorText(error, T) });
      } finally {
        setImporting(false);
      }
    },
    [T, reload],
  );

  const saveTemplate = useCallback(async () => {
    setMessage(null);
    try {
      const bytes = await buildVocabTemplateXlsx();
      const path = await saveBinaryFile(TEMPLATE_FILE_NAME, bytes);
      if (!path) return;
      capture('vocab_template_downloaded');
      setTemplateSaved(true);
    } catch (error) {
      captureException(error, { where: 'vocab_template_save' });
      setMessage({ kind: 'error', text: parseIpcError(error).message });
    }
  }, []);

  return { importing, message, importFile, saveTemplate, templateSaved, dismissTemplateSaved: () => setTemplateSaved(false) };
}
