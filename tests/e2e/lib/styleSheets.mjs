// What the shipped style sheets hold, rule by rule, set beside what the web view made of them: a rule
// the engine does not know is dropped without a word, so only the counts show it.

/** The rules of a CSS text as a tree: one entry per rule, with the nested rules of grouping at-rules. */
export function ruleTree(css) {
  const text = css.replace(/\/\*[\s\S]*?\*\//g, '');
  let at = 0;
  const skipString = (quote) => {
    for (at++; at < text.length && text[at] !== quote; at++) if (text[at] === '\\') at++;
  };
  const block = () => {
    const rules = [];
    let prelude = '';
    while (at < text.length) {
      const char = text[at];
      if (char === '"' || char === "'") {
        const start = at;
        skipString(char);
        prelude += text.slice(start, at + 1);
      } else if (char === '}') {
        at++;
        return rules;
      } else if (char === ';') {
        if (!/^@charset\b/.test(prelude.trim()) && prelude.trim()) rules.push({ prelude: prelude.trim() });
        prelude = '';
      } else if (char === '{') {
        at++;
        const head = prelude.trim();
        prelude = '';
        const inner = block();
        rules.push(/^@(media|supports)\b/.test(head) ? { prelude: head, rules: inner } : { prelude: head });
        continue;
      } else {
        prelude += char;
      }
      at++;
    }
    return rules;
  };
  return block();
}

/** Runs in the page: the same tree for one loaded sheet, with each media rule's text as the engine reads it. */
export function loadedRuleTree(fileName) {
  const describe = (list) =>
    [...list].map((rule) =>
      rule.media && rule.cssRules
        ? { media: rule.media.mediaText, matches: matchMedia(rule.conditionText ?? rule.media.mediaText).media, rules: describe(rule.cssRules) }
        : rule.cssRules && rule.conditionText !== undefined && !(rule instanceof CSSKeyframesRule)
          ? { rules: describe(rule.cssRules) }
          : {},
    );
  const sheet = [...document.styleSheets].find((candidate) => candidate.href?.endsWith(fileName));
  return sheet ? describe(sheet.cssRules) : null;
}

/** Differences between the source tree and the loaded one: rule counts that differ, media queries read as "not all". */
export function ruleDifferences(source, loaded, path = 'sheet') {
  const faults = [];
  if (source.length !== loaded.length) faults.push(`${path}: ${source.length} rules written, ${loaded.length} known to the engine`);
  source.forEach((rule, index) => {
    const seen = loaded[index];
    if (!seen) return;
    const where = `${path} > ${rule.prelude.slice(0, 60)}`;
    if (seen.media !== undefined && (seen.media === 'not all' || seen.matches === 'not all')) faults.push(`${where}: read as "not all"`);
    if (rule.rules && seen.rules) faults.push(...ruleDifferences(rule.rules, seen.rules, where));
  });
  return faults;
}
