// Checks the built-in deck lists: layout, keys, levels, unique words, clean texts, and that the
// manifest's counts and coverage figures are those of the lists. Run: node --test data/test/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const dataDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const manifest = JSON.parse(readFileSync(join(dataDir, 'manifest.json'), 'utf8'));

const LISTS = {
  cefr: {
    file: 'oxford.json', level: 'cefr', groups: ['a1', 'a2', 'b1', 'b2', 'c1'],
    keys: ['word', 'type', 'cefr', 'phon_br', 'phon_n_am', 'definition', 'meaning_vi', 'example', 'example_vi'],
    required: ['word', 'type', 'cefr', 'phon_br', 'phon_n_am'],
    english: true,
  },
  topic: {
    file: 'topic_decks.json', level: 'topic',
    groups: ['accounting', 'auditing', 'business', 'economics', 'law', 'marketing', 'banking', 'art',
      'finance', 'construction', 'education', 'technology'],
    keys: ['topic', 'word', 'type', 'phon_br', 'phon_n_am', 'definition', 'example', 'meaning_vi', 'example_vi'],
    required: ['topic', 'word'],
    english: true,
  },
  toeic: {
    file: 'toeic_bands.json', level: 'band', groups: [400, 500, 600, 700],
    keys: ['word', 'slug', 'band', 'pos', 'meaning_vi', 'example', 'example_vi', 'phon_br', 'phon_n_am'],
    required: ['word', 'slug', 'band'],
    english: true,
  },
  hsk: {
    file: 'chinese_hsk.json', level: 'level', groups: ['hsk1', 'hsk2', 'hsk3', 'hsk4', 'hsk5', 'hsk6'],
    keys: ['level', 'word', 'meaning_vi', 'pinyin', 'tone_marks', 'us_audio', 'image', 'example'],
    required: ['level', 'word', 'pinyin', 'tone_marks'],
    english: false,
  },
};

const texts = {};
const lists = {};
for (const [id, spec] of Object.entries(LISTS)) {
  texts[id] = readFileSync(join(dataDir, spec.file), 'utf8');
  lists[id] = JSON.parse(texts[id]);
}

const wordKey = (w) => w.trim().toLowerCase().normalize('NFC');

// Problems in a text value: markup, doubled or edge blanks, control characters, unbalanced brackets.
function textProblems(value) {
  const out = [];
  if (/<\/?[a-z][^>]*>|&[a-z]+;|\*\*|__|\\[nrt"]|\benc:v1:/i.test(value)) out.push('markup');
  if (/ {2}/.test(value) || /\u3000{2}/.test(value)) out.push('doubled space');
  if (value !== value.trim()) out.push('leading or trailing blank');
  if (/[\u0000-\u001f\u007f]/.test(value)) out.push('control character');
  if (value.includes('\uFFFD')) out.push('replacement character');
  const pairs = { ')': '(', ']': '[', '}': '{', '）': '（', '」': '「', '》': '《', '”': '“' };
  const opens = new Set(Object.values(pairs));
  const stack = [];
  for (const ch of value) {
    if (opens.has(ch)) stack.push(ch);
    else if (pairs[ch]) { if (stack.pop() !== pairs[ch]) { out.push('unbalanced brackets'); return out; } }
  }
  if (stack.length) out.push('unbalanced brackets');
  if ((value.match(/"/g) ?? []).length % 2) out.push('unbalanced quotes');
  return out;
}

function coverage(entries, fields) {
  const out = {};
  for (const f of fields) {
    const n = entries.filter((e) => e[f] !== null && e[f] !== undefined && e[f] !== '').length;
    out[f] = { present: n, percent: Math.round((1000 * n) / Math.max(1, entries.length)) / 10 };
  }
  return out;
}

for (const [id, spec] of Object.entries(LISTS)) {
  const entries = lists[id];

  test(`${id}: two-blank indentation and CR LF line ends, nothing else`, () => {
    assert.equal(texts[id], `${JSON.stringify(entries, null, 2).replace(/\n/g, '\r\n')}\r\n`);
  });

  test(`${id}: every entry has the keys of its format, in order, with the right types`, () => {
    for (const e of entries) {
      assert.deepEqual(Object.keys(e), spec.keys, JSON.stringify(e));
      for (const k of spec.keys) {
        const v = e[k];
        if (k === 'band') assert.ok(Number.isInteger(v), `band of ${e.word}`);
        else if (spec.required.includes(k)) assert.equal(typeof v, 'string', `${k} of ${e.word}`);
        else assert.ok(v === null || typeof v === 'string', `${k} of ${e.word}`);
      }
    }
  });

  test(`${id}: grouped by level in the fixed order`, () => {
    const seenGroups = [];
    for (const e of entries) {
      const g = e[spec.level];
      assert.ok(spec.groups.includes(g), `unknown level ${g}`);
      if (seenGroups.at(-1) !== g) {
        assert.ok(!seenGroups.includes(g), `level ${g} comes in two runs`);
        seenGroups.push(g);
      }
    }
    const order = seenGroups.map((g) => spec.groups.indexOf(g));
    assert.deepEqual(order, [...order].sort((a, b) => a - b));
  });

  // A Chinese word may stand twice in a level as two readings or senses (得 de and děi).
  test(`${id}: no word twice in one level (trimmed, lower-cased, NFC) but for another sense`, () => {
    const seen = new Set();
    const dups = [];
    for (const e of entries) {
      const sense = spec.english ? '' : `\u0000${e.pinyin}\u0000${e.meaning_vi}`;
      const k = `${e[spec.level]}\u0000${wordKey(e.word)}${sense}`;
      if (seen.has(k)) dups.push(`${e[spec.level]} ${e.word}`);
      seen.add(k);
    }
    assert.deepEqual(dups, []);
  });

  test(`${id}: texts have no stray markup, doubled spaces or unbalanced brackets`, () => {
    const bad = [];
    for (const e of entries) {
      for (const [k, v] of Object.entries(e)) {
        if (typeof v !== 'string') continue;
        const p = textProblems(v);
        if (p.length) bad.push(`${e.word} ${k}: ${p.join(', ')}: ${v}`);
      }
    }
    assert.deepEqual(bad, []);
  });

  test(`${id}: manifest counts and coverage are those of the list`, () => {
    const m = manifest.lists[id];
    assert.equal(m.file, spec.file);
    assert.equal(m.entries, entries.length);
    assert.equal(m.bytes, Buffer.byteLength(texts[id]));
    const fields = Object.keys(m.coverage);
    assert.deepEqual(m.coverage, coverage(entries, fields));
    const levels = {};
    for (const g of spec.groups) {
      const inLevel = entries.filter((e) => e[spec.level] === g);
      if (inLevel.length) levels[g] = { entries: inLevel.length, coverage: coverage(inLevel, fields) };
    }
    assert.deepEqual(m.levels, levels);
  });

  if (spec.english) {
    test(`${id}: transcriptions stand between slashes`, () => {
      for (const e of entries) {
        for (const k of ['phon_br', 'phon_n_am']) {
          if (e[k] !== null) assert.match(e[k], /^\/[^/\s][^/]*\/$/, `${k} of ${e.word}`);
        }
      }
    });

    test(`${id}: an example comes with its translation and uses the word`, () => {
      const bad = [];
      for (const e of entries) {
        if ((e.example === null) !== (e.example_vi === null)) bad.push(`${e.word}: example without translation`);
        if (e.example !== null && !usesWord(e.example, e.word)) bad.push(`${e.word}: ${e.example}`);
        if (e.meaning_vi !== null && wordKey(e.meaning_vi) === wordKey(e.word)) {
          bad.push(`${e.word}: meaning_vi looks untranslated: ${e.meaning_vi}`);
        }
      }
      assert.deepEqual(bad, []);
    });
  }
}

// Irregular forms under which a headword may appear in an example.
const IRREGULAR = {
  be: ['is', 'are', 'was', 'were', 'am', 'been', "'m", "'s", "'re", "isn't", "aren't", "wasn't", "weren't"],
  i: ['me', 'my', "i'm", "i'll", "i've", "i'd"], he: ['him', 'his'], she: ['her'], we: ['us', 'our'],
  they: ['them', 'their'], you: ['your'], it: ['its'], who: ['whom'],
  a: ['an'], can: ["can't", 'cannot'], will: ["won't", "'ll"], not: ["n't"], have: ['has', 'had', "'ve"],
  do: ['does', 'did', "don't", "doesn't", "didn't", 'done'], go: ['went', 'gone'], good: ['better', 'best'],
  bad: ['worse', 'worst'], child: ['children'], man: ['men'], woman: ['women'], person: ['people'],
  foot: ['feet'], tooth: ['teeth'], mouse: ['mice'], die: ['dying'], lie: ['lying'], this: ['these'], that: ['those'],
  ...Object.fromEntries(`arise arose arisen|awake awoke awoken|bear bore born borne|beat beaten|become became|
begin began begun|bend bent|bet|bind bound|bite bit bitten|bleed bled|blow blew blown|break broke broken|
breed bred|bring brought|build built|burn burnt|buy bought|catch caught|choose chose chosen|cling clung|
come came|cost|creep crept|cut|deal dealt|dig dug|draw drew drawn|dream dreamt|drink drank drunk|
drive drove driven|eat ate eaten|fall fell fallen|feed fed|feel felt|fight fought|find found|flee fled|
fly flew flown flies|fry fries|forbid forbade forbidden|forget forgot forgotten|forgive forgave forgiven|freeze froze frozen|
get got gotten|give gave given|grind ground|grow grew grown|hang hung|hear heard|hide hid hidden|hit|
hold held|hurt|keep kept|kneel knelt|know knew known|lay laid|lead led|lean leant|leap leapt|learn learnt|
leave left|lend lent|let|light lit|lose lost|make made|mean meant|meet met|mislead misled|overcome overcame|
pay paid|prove proven|put|quit|read|ride rode ridden|ring rang rung|rise rose risen|run ran|say said|
see saw seen|seek sought|sell sold|send sent|set|sew sewn|shake shook shaken|shed|shine shone|shoot shot|
show shown|shrink shrank shrunk|shut|sing sang sung|sink sank sunk|sit sat|sleep slept|slide slid|
speak spoke spoken|speed sped|spend spent|spin spun|spit spat|split|spread|spring sprang sprung|stand stood|
steal stole stolen|stick stuck|sting stung|stink stank|strike struck|string strung|strive strove|swear swore sworn|
sweep swept|swim swam swum|swing swung|take took taken|teach taught|tear tore torn|tell told|think thought|
throw threw thrown|tread trod|understand understood|undertake undertook undertaken|upset|wake woke woken|
wear wore worn|weave wove woven|weep wept|win won|wind wound|withdraw withdrew withdrawn|write wrote written|
mouse mice|goose geese|leaf leaves|life lives|knife knives|wife wives|half halves|shelf shelves|wolf wolves`
    .split('|').map((g) => g.trim().split(/\s+/)).map(([w, ...forms]) => [w, forms])),
  many: ['more', 'most'], much: ['more', 'most'], little: ['less', 'least'], far: ['further', 'farther'],
};

// The example holds the headword, a regular or listed irregular form, or for a phrase each of its
// main words. Accents and case do not matter.
export function usesWord(example, word) {
  const norm = (s) => s.toLowerCase().normalize('NFKD').replace(/[\u0300-\u036f]/g, '').replace(/’/g, "'");
  const ex = norm(example);
  const w = norm(word).replace(/\s*\([^)]*\)/g, '').replace(/\b(sb|sth|someone|something|one's)\b/g, ' ').trim();
  if (ex.includes(w)) return true;
  const tokens = w.split(/[\s/]+/).filter((t) => t.length > 0 && !['a', 'an', 'the', 'to', 'of'].includes(t));
  return tokens.every((t) => {
    const stem = t.replace(/(e|y|ie)$/, '').slice(0, Math.max(3, t.length - 2));
    if (ex.includes(stem.length >= 3 ? stem : t)) return true;
    return (IRREGULAR[t] ?? []).some((f) => new RegExp(`(^|[^a-z])${f.replace(/'/g, "'")}([^a-z]|$)`).test(ex));
  });
}

// Slips of the speech synthesiser's phonemiser and of the dictionaries' first forms, read by hand
// (heteronyms are checked by sense in heteronyms.test.mjs). [list, group, word, British, American]
const READ_BY_HAND = [
  ['cefr', 'c1', 'rarity', '/ˈreərəti/', '/ˈrerəti/'], ['cefr', 'c1', 'trying', '/ˈtraɪɪŋ/', '/ˈtraɪɪŋ/'],
  ['topic', 'education', 'coursework', '/ˈkɔːswɜːk/', '/ˈkɔːrswɜːrk/'], ['toeic', 500, 'cashier', '/kæˈʃɪə/', '/kæˈʃɪr/'],
  ['cefr', 'b2', 'worktable', '/ˈwɜːkteɪbəl/', '/ˈwɜːrkteɪbəl/'],
  ['topic', 'accounting', 'intangible asset', '/ɪnˌtændʒɪbəl ˈæset/', '/ɪnˌtændʒəbəl ˈæset/'],
  ['toeic', 600, 'furthermore', '/ˌfɜːðəˈmɔː/', '/ˌfɜːrðərˈmɔːr/'], ['toeic', 700, 'hardworking', '/ˌhɑːdˈwɜːkɪŋ/', '/ˌhɑːrdˈwɜːrkɪŋ/'],
  ['toeic', 700, 'paralegal', '/ˌpærəˈliːɡəl/', '/ˌperəˈliːɡəl/'],
  // British cites been strong as /biːn/, American as /bɪn/; backyard stresses both parts.
  ['cefr', 'a2', 'been', '/biːn/', '/bɪn/'], ['cefr', 'b2', 'backyard', '/ˌbækˈjɑːd/', '/ˌbækˈjɑːrd/'],
  ['toeic', 700, 'videoconference', '/ˈvɪdiəʊkɒnfərəns/', '/ˈvɪdioʊkɑːnfərəns/'],
];

test('english: words read by hand keep their transcriptions', () => {
  for (const [list, group, word, br, am] of READ_BY_HAND) {
    const entry = lists[list].find((e) => e.word === word && e[LISTS[list].level] === group);
    assert.deepEqual([entry?.phon_br, entry?.phon_n_am], [br, am], `${word} (${group})`);
  }
});


// American compounds whose two r's are both spoken: word -> why.
const R_ACROSS_COMPOUND = { storeroom: 'store and room each keep their r in American dictionaries' };

test('english: no doubled r, no vowel-dropped r, one secondary stress per word, none after the primary', () => {
  const bad = [];
  for (const id of ['cefr', 'topic', 'toeic']) {
    for (const e of lists[id]) {
      for (const t of [e.phon_br, e.phon_n_am]) {
        if (!t) continue;
        const single = !/ /.test(t);
        const afterPrimary = t.split(' ').some((w) => /ˈ[^ˌ]*ˌ/.test(w));
        const doubledR = /rr/.test(t) && !R_ACROSS_COMPOUND[e.word];
        const secondaries = (w) => (w.match(/ˌ/g) ?? []).length;
        const twoMarks = single ? secondaries(t) > 1 : t.split(' ').some((w) => !w.includes('ˈ') && secondaries(w) > 1);
        if (doubledR || /əə|ɪəɪ/.test(t) || afterPrimary || twoMarks) {
          bad.push(`${e.word} ${t}`);
        }
      }
    }
  }
  assert.deepEqual(bad, []);
});

test('hsk: pinyin has one tone number per syllable, 1 to 5', () => {
  for (const e of lists.hsk) {
    const syl = e.pinyin.split(' ');
    const tones = e.tone_marks.split(' ');
    assert.equal(syl.length, tones.length, e.word);
    assert.ok(tones.every((t) => /^[1-5]$/.test(t)), e.word);
  }
});

test('hsk: the HSK 2.0 sizes per level, 5,000 words in all', () => {
  const sizes = Object.fromEntries(Object.entries(manifest.lists.hsk.levels).map(([l, v]) => [l, v.entries]));
  assert.deepEqual(sizes, { hsk1: 150, hsk2: 150, hsk3: 299, hsk4: 601, hsk5: 1300, hsk6: 2500 });
  assert.equal(lists.hsk.length, 5000);
});

// Every toneless Mandarin syllable, by initial (the interjections m, n, ng, hm, hng included).
const MANDARIN_SYLLABLES = new Set(`
a o e ê ai ei ao ou an en ang eng er m n ng hm hng
yi ya yo ye yai yao you yan yin yang ying yong wu wa wo wai wei wan wen wang weng yu yue yuan yun
ba bo bai bei bao ban ben bang beng bi bie biao bian bin bing bu
pa po pai pei pao pou pan pen pang peng pi pie piao pian pin ping pu
ma mo me mai mei mao mou man men mang meng mi mie miao miu mian min ming mu
fa fo fei fou fan fen fang feng fu
da de dai dei dao dou dan den dang deng dong di dia die diao diu dian ding du duo dui duan dun
ta te tai tei tao tou tan tang teng tong ti tie tiao tian ting tu tuo tui tuan tun
na ne nai nei nao nou nan nen nang neng nong ni nie niao niu nian nin niang ning nu nuo nuan nü nüe
la le lo lai lei lao lou lan lang leng long li lia lie liao liu lian lin liang ling lu luo luan lun lü lüe
ga ge gai gei gao gou gan gen gang geng gong gu gua guo guai gui guan gun guang
ka ke kai kei kao kou kan ken kang keng kong ku kua kuo kuai kui kuan kun kuang
ha he hai hei hao hou han hen hang heng hong hu hua huo huai hui huan hun huang
ji jia jie jiao jiu jian jin jiang jing jiong ju jue juan jun
qi qia qie qiao qiu qian qin qiang qing qiong qu que quan qun
xi xia xie xiao xiu xian xin xiang xing xiong xu xue xuan xun
zha zhe zhi zhai zhei zhao zhou zhan zhen zhang zheng zhong zhu zhua zhuo zhuai zhui zhuan zhun zhuang
cha che chi chai chao chou chan chen chang cheng chong chu chua chuo chuai chui chuan chun chuang
sha she shi shai shei shao shou shan shen shang sheng shu shua shuo shuai shui shuan shun shuang
re ri rao rou ran ren rang reng rong ru rua ruo rui ruan run
za ze zi zai zei zao zou zan zen zang zeng zong zu zuo zui zuan zun
ca ce ci cai cao cou can cen cang ceng cong cu cuo cui cuan cun
sa se si sai sao sou san sen sang seng song su suo sui suan sun
`.trim().split(/\s+/));

// The syllable without its tone mark (ü kept) and, for erhua written joined, without its r.
const toneless = (syl) => syl.toLowerCase().normalize('NFD').replace(/[\u0300\u0301\u0304\u030c]/g, '').normalize('NFC');

test('hsk: every pinyin syllable is a Mandarin syllable, erhua joined to the one it changes', () => {
  const bad = [];
  for (const e of lists.hsk) {
    for (const syl of e.pinyin.split(' ')) {
      const plain = toneless(syl);
      const base = plain !== 'er' && plain.endsWith('r') ? plain.slice(0, -1) : plain;
      if (!MANDARIN_SYLLABLES.has(base)) bad.push(`${e.word} ${e.pinyin}`);
    }
    if (e.word.endsWith('儿') && /(^| )e?r$/.test(e.pinyin)) bad.push(`${e.word} ${e.pinyin}: erhua apart`);
  }
  assert.deepEqual(bad, []);
});

// Words whose taught sense has the neutral tone (or another reading than the first the sources
// give), the second readings that are entries of their own, and words whose one reading must come
// with that reading's meaning only. [level, word, pinyin, tone marks]
const HSK_READINGS = [
  ['hsk1', '多少', 'duō shao', '1 5'], ['hsk2', '告诉', 'gào su', '4 5'], ['hsk2', '妻子', 'qī zi', '1 5'],
  ['hsk3', '故事', 'gù shi', '4 5'], ['hsk5', '大方', 'dà fang', '4 5'], ['hsk6', '把手', 'bǎ shou', '3 5'],
  ['hsk6', '本事', 'běn shi', '3 5'], ['hsk6', '出息', 'chū xi', '1 5'], ['hsk6', '工夫', 'gōng fu', '1 5'],
  ['hsk6', '口音', 'kǒu yin', '3 5'], ['hsk6', '照应', 'zhào ying', '4 5'], ['hsk6', '啦', 'la', '5'],
  ['hsk6', '欧洲', 'Ōu zhōu', '1 1'], ['hsk6', '嗯', 'ǹg', '4'], ['hsk4', '精神', 'jīng shén', '1 2'],
  ['hsk6', '人家', 'rén jiā', '2 1'], ['hsk6', '灯笼', 'dēng long', '1 5'], ['hsk6', '队伍', 'duì wu', '4 5'],
  ['hsk4', '刚刚', 'gāng gāng', '1 1'], ['hsk4', '长江', 'Cháng Jiāng', '2 1'], ['hsk6', '动静', 'dòng jing', '4 5'], ['hsk5', '小气', 'xiǎo qi', '3 5'], ['hsk4', '长城', 'Cháng chéng', '2 2'],
  ['hsk2', '得', 'de', '5'], ['hsk2', '得', 'děi', '3'], ['hsk2', '还', 'hái', '2'], ['hsk2', '还', 'huán', '2'],
  ['hsk2', '长', 'cháng', '2'], ['hsk2', '长', 'zhǎng', '3'], ['hsk3', '只', 'zhǐ', '3'], ['hsk3', '只', 'zhī', '1'],
  ['hsk4', '过', 'guò', '4'], ['hsk4', '过', 'guo', '5'], ['hsk5', '称', 'chēng', '1'],
  ['hsk5', '志愿者', 'zhì yuàn zhě', '4 4 3'], ['hsk3', '一会儿', 'yī huìr', '1 4'], ['hsk6', '纽扣儿', 'niǔ kòur', '3 4'],
];
const HSK_MEANINGS = [
  ['精神', /tinh thần/, /tỉnh táo|hăng hái/], ['人家', /hộ|gia đình/, /người ta|người khác/],
  ['嗯', /ừ|vâng/, /rên|than/],
];

test('hsk: readings and meanings of the taught sense', () => {
  const missing = HSK_READINGS.filter(([level, word, pinyin, tones]) => !lists.hsk.some(
    (e) => e.level === level && e.word === word && e.pinyin === pinyin && e.tone_marks === tones));
  assert.deepEqual(missing, []);
  const byWord = new Map(lists.hsk.map((e) => [e.word, e]));
  for (const [word, has, lacks] of HSK_MEANINGS) {
    const meaning = byWord.get(word).meaning_vi;
    assert.ok(has.test(meaning) && !lacks.test(meaning), `${word}: ${meaning}`);
  }
});

// Names are written alike: a capital on the first syllable only (长城 Cháng chéng), and on a river's,
// lake's or mountain's one-syllable generic, which is written apart (长江 Cháng Jiāng).
test('hsk: a capital only on the first syllable of names of places, languages, festivals and institutions', () => {
  const names = lists.hsk.filter((e) => e.pinyin !== e.pinyin.toLowerCase());
  assert.ok(names.length >= 10);
  const capitalised = (syl) => syl !== syl.toLowerCase();
  const bad = names.filter((e) => {
    const syllables = e.pinyin.split(' ');
    const generic = /^.+[江河湖山]$/u.test(e.word);
    return !/[京国洲江城语文节院旦]$/u.test(e.word) || !capitalised(syllables[0])
      || syllables.slice(1).some((syl, k) => capitalised(syl) !== (generic && k === syllables.length - 2));
  }).map((e) => `${e.word} ${e.pinyin}`);
  assert.deepEqual(bad, []);
});

test('hsk: an example contains its word, media links are empty', () => {
  const bad = lists.hsk.filter((e) => e.example !== null && !e.example.includes(e.word)).map((e) => e.word);
  assert.deepEqual(bad, []);
  assert.ok(lists.hsk.every((e) => e.us_audio === null && e.image === null));
});

test('manifest: the Chinese Starter words are the first 50 of HSK 1', () => {
  assert.deepEqual(manifest.chinese_starter,
    lists.hsk.filter((e) => e.level === 'hsk1').slice(0, 50).map((e) => e.word));
});

// The coverage the lists must reach.
test('coverage: meaning_vi for every entry of every list', () => {
  for (const [id, list] of Object.entries(lists)) {
    assert.deepEqual(list.filter((e) => e.meaning_vi === null).map((e) => e.word), [], id);
  }
});

test('coverage: both transcriptions for every CEFR and TOEIC entry', () => {
  for (const id of ['cefr', 'toeic']) {
    assert.deepEqual(lists[id].filter((e) => !e.phon_br || !e.phon_n_am).map((e) => e.word), [], id);
  }
});

test('coverage: examples for at least 95 % of English and of HSK entries', () => {
  const english = [...lists.cefr, ...lists.topic, ...lists.toeic];
  assert.ok(english.filter((e) => e.example && e.example_vi).length >= 0.95 * english.length);
  assert.ok(lists.hsk.filter((e) => e.example).length >= 0.95 * lists.hsk.length);
});
