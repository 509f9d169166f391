// The typed answer: input, letter hints and submit, shared by the batch quiz and the word pop-up.
import { useEffect, useRef } from 'react';
import { useT } from '../i18n/catalogue';
import { Button } from '../widgets/Button';
import { bareWord } from '../vocab/bareWord';
import { hiddenPositions, maskWord } from './hints';

export interface TypingFieldProps {
  word: string;
  input: string;
  onInput: (value: string) => void;
  onSubmit: () => void;
  onHint: () => void;
  revealed: ReadonlySet<number>;
  wrongAttempts: number;
  shake: boolean;
  /** Between the letters of the masked word. */
  maskSeparator: string;
  /** From this many wrong attempts on, the hint text sulks; never when absent. */
  sulkyAfter?: number;
  submitLabel?: string;
  disabled?: boolean;
  /** Changes whenever a new card is asked, to take the focus again. */
  focusKey: string | number;
}

export function TypingField(props: TypingFieldProps) {
  const T = useT();
  const field = useRef<HTMLInputElement>(null);
  const { revealed, wrongAttempts } = props;
  const word = bareWord(props.word);
  const hidden = hiddenPositions(word, revealed).length;
  useEffect(() => field.current?.focus(), [props.focusKey, props.shake]);
  const sulky = props.sulkyAfter !== undefined && wrongAttempts >= props.sulkyAfter;
  const hintText = hidden === 0 ? T.wordPopupHintAllRevealed : sulky ? T.wordPopupHintSulky : T.wordPopupHintPrompt;
  return (
    <div className="typing-field">
      <input
        ref={field}
        data-next-control=""
        className={`typing-field__input ${props.shake ? 'typing-field__input--shake' : ''}`}
        value={props.input}
        placeholder={T.wordPopupPlaceholder}
        onChange={(event) => props.onInput(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter' && props.input.trim() !== '') props.onSubmit();
        }}
        disabled={props.disabled}
        autoComplete="off"
        spellCheck={false}
      />
      <div className="typing-field__hint">
        <span>✨ {hintText}</span>
        <code className="typing-field__mask">{maskWord(word, revealed, props.maskSeparator)}</code>
        {hidden > 0 && (
          <button
            type="button"
            className={`typing-field__hint-button ${wrongAttempts >= 2 && revealed.size === 0 ? 'typing-field__hint-button--pulse' : ''}`}
            title={T.wordPopupHintButton}
            onClick={props.onHint}
          >
            💡
          </button>
        )}
      </div>
      <Button onClick={props.onSubmit} disabled={props.input.trim() === '' || props.disabled} data-testid="typing-submit">
        {props.submitLabel ?? T.wordPopupSubmit}
      </Button>
    </div>
  );
}
