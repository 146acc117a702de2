// The pixels of a PNG file as delaunay-cli writes it (8-bit RGB or RGBA, not interlaced), read
// with Node's own zlib, so that the reference picture does not pass through the browser that is
// under test.
import fs from 'node:fs';
import zlib from 'node:zlib';

const Signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const ChannelsOfColourType = {2: 3, 6: 4};

// The chunks of a PNG file: its header and its image data, joined.
function chunksOf(file, bytes) {
  if (!bytes.subarray(0, 8).equals(Signature))
    throw new Error(`${file}: not a PNG file`);
  let header = null;
  const data = [];
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR')
      header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
                colourType: body[9], interlace: body[12]};
    else if (type === 'IDAT')
      data.push(body);
    else if (type === 'IEND')
      break;
    at += 12 + length;
  }
  if (!header)
    throw new Error(`${file}: no IHDR chunk`);
  return {header, data: Buffer.concat(data)};
}

// A byte's prediction from its left (a), upper (b) and upper-left (c) neighbours.
function predicted(filter, a, b, c) {
  switch (filter) {
  case 0: return 0;
  case 1: return a;
  case 2: return b;
  case 3: return (a + b) >> 1;
  case 4: {
    const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  }
  default: throw new Error(`unknown PNG row filter ${filter}`);
  }
}

// Resolves to { width, height, pixels }, pixels as red, green, blue, alpha bytes row by row.
export function readPng(file) {
  const {header, data} = chunksOf(file, fs.readFileSync(file));
  const channels = ChannelsOfColourType[header.colourType];
  if (header.depth !== 8 || !channels || header.interlace !== 0)
    throw new Error(`${file}: bit depth ${header.depth}, colour type ${header.colourType}, ` +
                    `interlace ${header.interlace}; only 8-bit RGB or RGBA without interlacing ` +
                    'is read here');
  const {width, height} = header;
  const raw = zlib.inflateSync(data);
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let above = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const line = raw.subarray(y * (stride + 1), (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0;
      const upperLeft = i >= channels ? above[i - channels] : 0;
      row[i] = (line[i + 1] + predicted(line[0], left, above[i], upperLeft)) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      row.copy(pixels, (y * width + x) * 4, x * channels, x * channels + 3);
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 0xff;
    }
    [above, row] = [row, above];
  }
  return {width, height, pixels};
}
