/// <reference types="node" />
// The build rebuilds the interface only when a file it lists changes: every file that the
// interface's code imports from outside ui/ must be among the files the asset packer's build names.
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';

const UI = resolve(__dirname, '..');
const ROOT = resolve(UI, '..');

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** Repository paths of the files outside ui/ that the interface's own code imports. */
function importsFromOutside(): string[] {
  return sourceFiles(join(UI, 'src')).flatMap((file) =>
    [...readFileSync(file, 'utf8').matchAll(/^import\s[^'"]*['"](\.[^'"?]+)(?:\?[^'"]*)?['"]/gm)]
      .map((match) => relative(ROOT, resolve(dirname(file), match[1])))
      .filter((path) => !path.startsWith('ui/')),
  );
}

/** The globs under the source root that the packer's build lists, as patterns on repository paths. */
function listedOutsideUi(): RegExp[] {
  const cmake = readFileSync(join(ROOT, 'tools/asset_packer/CMakeLists.txt'), 'utf8');
  return [...cmake.matchAll(/\$\{CMAKE_SOURCE_DIR\}\/(\S+?)(?=[\s)])/g)].map(
    ([, glob]) => new RegExp(`^${glob.replace(/[.+^$()|[\]\\]/g, '\\$&').replace(/\*/g, '[^/]*')}$`),
  );
}

describe('interface build inputs', () => {
  it('lists every file imported from outside ui/ as a dependency of the interface build', () => {
    const outside = importsFromOutside();
    expect(outside).toContain('data/NOTICE.md');
    const listed = listedOutsideUi();
    expect(outside.filter((path) => !listed.some((pattern) => pattern.test(path)))).toEqual([]);
  });
});
