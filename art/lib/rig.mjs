// A pet or prop drawn as a tree of parts. Each part turns about its pivot and holds shapes and
// further parts, listed from the back to the front. A motion animates parts by name.

export function part(name, pivot, items) {
  return { kind: 'part', name, pivot, items };
}

/** Shape style: fill colour, outline colour and width (either may be left out). */
export function ellipse(cx, cy, rx, ry, style) {
  return { kind: 'ellipse', cx, cy, rx, ry, ...style };
}

export function rect(x, y, w, h, r, style) {
  return { kind: 'rect', x, y, w, h, r, ...style };
}

export function path(d, style) {
  return { kind: 'path', d, ...style };
}

/** An animated value: [frame, value] pairs in frame order; a third item 'hold' jumps to the next value. */
export function keys(pairs, { hold = false } = {}) {
  return { keys: pairs, hold };
}

/** A value that visits each of `values` in turn, evenly over `length` frames, and comes back. */
export function loop(length, values, { offset = 0 } = {}) {
  const pairs = values.map((value, n) => [Math.round((n * length) / values.length), value]);
  pairs.push([length, values[0]]);
  return keys(offset ? shift(pairs, offset, length) : pairs);
}

// Starts a looping track `offset` frames later, wrapping round, so two limbs can swing in turn.
function shift(pairs, offset, length) {
  const at = (t) => valueAt({ keys: pairs }, ((t % length) + length) % length);
  const times = new Set([0, length]);
  for (const [t] of pairs) times.add((((t + offset) % length) + length) % length);
  return [...times].sort((a, b) => a - b).map((t) => [t, at(t - offset)]);
}

/** A short close of the eyes at each of `frames` (scale y in percent). */
export function blinks(length, frames) {
  const pairs = [[0, [100, 100]]];
  for (const f of frames) pairs.push([f - 1, [100, 100]], [f, [100, 10]], [f + 1, [100, 100]]);
  pairs.push([length, [100, 100]]);
  return keys(pairs);
}

export const isTrack = (value) => value !== null && typeof value === 'object' && !Array.isArray(value) && 'keys' in value;

/** Linear reading of a track at frame t (for still pictures and tests). */
export function valueAt(track, t) {
  if (!isTrack(track)) return track;
  const pairs = track.keys;
  if (t <= pairs[0][0]) return pairs[0][1];
  for (let n = 1; n < pairs.length; n++) {
    const [t1, v1] = pairs[n];
    if (t <= t1) {
      const [t0, v0] = pairs[n - 1];
      if (track.hold || pairs[n - 1][2]) return v0;
      const share = (t - t0) / (t1 - t0);
      const mix = (a, b) => a + (b - a) * share;
      return Array.isArray(v0) ? v0.map((a, d) => mix(a, v1[d])) : mix(v0, v1);
    }
  }
  return pairs[pairs.length - 1][1];
}

export function mapTrack(track, fn) {
  return isTrack(track) ? { ...track, keys: track.keys.map(([t, v]) => [t, fn(v)]) } : fn(track);
}
