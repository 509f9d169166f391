// Turns SVG path data into Lottie bezier shapes: one {v, i, o, c} per sub-path, tangents relative
// to their vertex as Lottie wants them.

const ARG_COUNT = { M: 2, L: 2, H: 1, V: 1, C: 6, S: 4, Q: 4, T: 2, Z: 0 };

function tokenize(d) {
  const tokens = d.match(/[MLHVCSQTZmlhvcsqtz]|-?(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?/g);
  if (!tokens) throw new Error(`empty path: ${d}`);
  return tokens;
}

export function parsePath(d) {
  const tokens = tokenize(d);
  const paths = [];
  let current = null;
  let x = 0;
  let y = 0;
  let lastControl = null;
  let command = null;
  let index = 0;

  const start = (px, py) => {
    current = { v: [[px, py]], i: [[0, 0]], o: [[0, 0]], c: false };
    paths.push(current);
  };
  const curveTo = (c1x, c1y, c2x, c2y, px, py) => {
    const last = current.v.length - 1;
    current.o[last] = [c1x - x, c1y - y];
    current.v.push([px, py]);
    current.i.push([c2x - px, c2y - py]);
    current.o.push([0, 0]);
    lastControl = [c2x, c2y];
    x = px;
    y = py;
  };
  const lineTo = (px, py) => {
    curveTo(x, y, px, py, px, py);
    lastControl = null;
  };

  while (index < tokens.length) {
    if (/[A-Za-z]/.test(tokens[index])) command = tokens[index++];
    else if (command === null) throw new Error(`path must start with a command: ${d}`);
    const upper = command.toUpperCase();
    const relative = command !== upper;
    const args = [];
    for (let n = 0; n < ARG_COUNT[upper]; n++) args.push(Number(tokens[index++]));
    if (args.some(Number.isNaN)) throw new Error(`bad path data: ${d}`);
    const ax = (value) => (relative ? x + value : value);
    const ay = (value) => (relative ? y + value : value);
    const reflected = () => (lastControl ? [2 * x - lastControl[0], 2 * y - lastControl[1]] : [x, y]);

    switch (upper) {
      case 'M':
        x = ax(args[0]);
        y = ay(args[1]);
        start(x, y);
        lastControl = null;
        command = relative ? 'l' : 'L';
        break;
      case 'L':
        lineTo(ax(args[0]), ay(args[1]));
        break;
      case 'H':
        lineTo(relative ? x + args[0] : args[0], y);
        break;
      case 'V':
        lineTo(x, relative ? y + args[0] : args[0]);
        break;
      case 'C':
        curveTo(ax(args[0]), ay(args[1]), ax(args[2]), ay(args[3]), ax(args[4]), ay(args[5]));
        break;
      case 'S': {
        const [c1x, c1y] = reflected();
        curveTo(c1x, c1y, ax(args[0]), ay(args[1]), ax(args[2]), ay(args[3]));
        break;
      }
      case 'Q':
      case 'T': {
        const [qx, qy] = upper === 'Q' ? [ax(args[0]), ay(args[1])] : reflected();
        const [px, py] = upper === 'Q' ? [ax(args[2]), ay(args[3])] : [ax(args[0]), ay(args[1])];
        curveTo(x + (2 / 3) * (qx - x), y + (2 / 3) * (qy - y), px + (2 / 3) * (qx - px), py + (2 / 3) * (qy - py), px, py);
        lastControl = [qx, qy];
        break;
      }
      case 'Z':
        closePath(current);
        [x, y] = current.v[0];
        lastControl = null;
        break;
    }
  }
  return paths;
}

// A closing segment that ends on the start point folds into the first vertex.
function closePath(path) {
  const last = path.v.length - 1;
  const [fx, fy] = path.v[0];
  const [lx, ly] = path.v[last];
  if (last > 0 && Math.abs(fx - lx) < 1e-6 && Math.abs(fy - ly) < 1e-6) {
    path.i[0] = path.i[last];
    path.v.pop();
    path.i.pop();
    path.o.pop();
  }
  path.c = true;
}
