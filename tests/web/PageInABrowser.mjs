// The demonstration's page in a real browser (the system's Chromium, headless), pressed as a
// user presses it: the window as designed, presses with every button at client positions and
// the caption after each, a repeated press, the modal flat-triangle message, and a burst of
// 2,000 presses. After the presses the captions and the canvas's pixels must be exactly what
// delaunay-cli --replay gives for the same presses, its picture drawn at the canvas's size.
// Usage: node PageInABrowser.mjs PAGE-FOLDER PATH-TO-delaunay-cli
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

import {openPage} from './PageSession.mjs';
import {readPng} from './PngPixels.mjs';

const [pageFolder, cli] = process.argv.slice(2);
if (!pageFolder || !cli) {
  console.error('usage: node PageInABrowser.mjs PAGE-FOLDER PATH-TO-delaunay-cli');
  process.exit(2);
}

const FlatTriangleMessage = 'INCIRCUM - F - Points are coincident !!';

// The program's window on the page: its frame, caption bar and canvas, pressed through the
// browser's own input as a mouse presses it.
class TWindow {
  constructor(page) {
    this.page = page;
  }

  async locate() {
    this.client = await this.page.$eval('.form-client', (canvas) => {
      const bounds = canvas.getBoundingClientRect();
      return {left: bounds.left, top: bounds.top, width: canvas.width, height: canvas.height};
    });
  }

  caption() {
    return this.page.$eval('.form-caption', (bar) => bar.textContent);
  }

  // A press and release at client position (X, Y), with Keys held.
  async press(x, y, button = 'left', keys = []) {
    for (const key of keys)
      await this.page.keyboard.down(key);
    await this.page.mouse.click(this.client.left + x, this.client.top + y, {button});
    for (const key of keys)
      await this.page.keyboard.up(key);
  }

  // A press delivered straight to the canvas, at a position no mouse on it can have (above
  // it): the only presses that reach the flat-triangle case.
  pressDirectly(x, y) {
    return this.page.$eval('.form-client', (canvas, x, y) => {
      const bounds = canvas.getBoundingClientRect();
      canvas.dispatchEvent(new MouseEvent('mousedown', {
        bubbles: true, button: 0, buttons: 1, clientX: bounds.left + x, clientY: bounds.top + y,
      }));
    }, x, y);
  }

  // The canvas's pixels as red, green, blue, alpha bytes.
  async pixels() {
    const encoded = await this.page.$eval('.form-client', (canvas) => {
      const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let at = 0; at < bytes.length; at += 0x8000)
        text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
      return btoa(text);
    });
    return Buffer.from(encoded, 'base64');
  }
}

// What delaunay-cli --replay gives for Presses: the caption after each, what it reported on
// standard error, and the last picture, drawn at Width x Height.
function replay(presses, width, height) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'delaunay-replay.'));
  try {
    const picture = path.join(folder, 'replay.png');
    const run = spawnSync(cli, ['--replay', `--size=${width}x${height}`, `--png=${picture}`], {
      input: presses.map(([x, y]) => `${x} ${y}\n`).join(''),
      encoding: 'utf8',
      maxBuffer: 1 << 26,
    });
    assert.equal(run.status, 0, `delaunay-cli failed: ${run.stderr}`);
    return {captions: run.stdout.split('\n').slice(0, -1), messages: run.stderr,
            picture: readPng(picture)};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// Fails unless the canvas shows exactly the reference picture, naming the first pixel that
// differs and both its values.
async function expectPixelsOf(window, reference) {
  const shown = await window.pixels();
  assert.equal(reference.width, window.client.width, 'picture width');
  assert.equal(reference.height, window.client.height, 'picture height');
  let differing = 0, first = '';
  for (let at = 0; at < shown.length; at += 4) {
    if (shown.compare(reference.pixels, at, at + 4, at, at + 4) === 0)
      continue;
    if (differing++ === 0) {
      const pixel = at / 4, x = pixel % reference.width, y = Math.floor(pixel / reference.width);
      first = `first at (${x}, ${y}): shown ${[...shown.subarray(at, at + 4)]}, ` +
              `delaunay-cli ${[...reference.pixels.subarray(at, at + 4)]}`;
    }
  }
  assert.equal(differing, 0, `${differing} pixels differ from delaunay-cli's picture; ${first}`);
}

// Presses at Positions after the presses Earlier, each followed by a check of the caption
// against delaunay-cli's for all of them; then the pixels.
async function pressAndCompare(window, positions, earlier = []) {
  const expected = replay([...earlier, ...positions], window.client.width, window.client.height);
  for (const [index, [x, y]] of positions.entries()) {
    await window.press(x, y);
    assert.equal(await window.caption(), expected.captions[earlier.length + index],
                 `press ${earlier.length + index + 1} at (${x}, ${y})`);
  }
  await expectPixelsOf(window, expected.picture);
}

// Count distinct seeded random client positions inside Width x Height.
function seededPositions(count, width, height, seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
  const seen = new Set(), positions = [];
  while (positions.length < count) {
    const x = Math.floor(next() * width), y = Math.floor(next() * height);
    if (!seen.has(`${x} ${y}`)) {
      seen.add(`${x} ${y}`);
      positions.push([x, y]);
    }
  }
  return positions;
}

// The link of Presses as the README defines it, written here from that definition alone: '#v1:'
// and base64url without padding of each press's X and Y as little-endian 32-bit integers.
function linkOf(presses) {
  const bytes = Buffer.alloc(8 * presses.length);
  presses.forEach(([x, y], index) => {
    bytes.writeInt32LE(x, 8 * index);
    bytes.writeInt32LE(y, 8 * index + 4);
  });
  return '#v1:' + bytes.toString('base64url');
}

// The captions delaunay-cli --replay gives for the presses of Address.
function replayOfLink(address) {
  const run = spawnSync(cli, ['--replay', `--from-link=${address}`], {encoding: 'utf8'});
  assert.equal(run.status, 0, `delaunay-cli --from-link failed: ${run.stderr}`);
  return run.stdout.split('\n').slice(0, -1);
}

// Waits until the caption bar reads Caption, as after the presses of a link once the page has
// started.
function waitForCaption(page, caption) {
  return page.waitForFunction((text) =>
      document.querySelector('.form-caption')?.textContent === text, {timeout: 30000}, caption)
      .catch(async () => assert.fail(`the caption is '${await page.$eval('.form-caption',
          (bar) => bar.textContent)}', expected '${caption}'`));
}

// Waits until the address's fragment is Fragment (the page replaces it once the presses that
// came together are handled); fails naming both after five seconds.
function waitForFragment(page, fragment, what) {
  return page.waitForFunction((text) => location.hash === text, {timeout: 5000}, fragment)
      .catch(async () => assert.fail(`${what}: the fragment is ` +
          `'${await page.evaluate(() => location.hash)}', expected '${fragment}'`));
}

// Runs Body with the page freshly opened (at the address with Fragment) and its window located.
async function withWindow(body, fragment = '') {
  const session = await openPage(pageFolder, {fragment});
  try {
    const window = new TWindow(session.page);
    await window.locate();
    await body(window, session.page);
    assert.deepEqual(session.problems, [], 'errors on the page');
  } finally {
    await session.close();
  }
}

test('the window starts as designed: a 696 x 480 frame, its caption bar above the canvas',
     () => withWindow(async (window, page) => {
  const layout = await page.evaluate(() => {
    const box = (selector) => {
      const b = document.querySelector(selector).getBoundingClientRect();
      return [b.left, b.top, b.width, b.height];
    };
    const canvas = document.querySelector('.form-client');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return {frame: box('.form-frame'), bar: box('.form-caption'), canvas: box('.form-client'),
            title: document.title, ground: getComputedStyle(canvas).backgroundColor,
            drawn: bytes.some((byte, at) => at % 4 === 3 && byte !== 0)};
  });
  assert.equal(await window.caption(), 'Click on the form!');
  assert.equal(layout.title, 'Click on the form!');
  assert.deepEqual(layout.frame, [217, 172, 696, 480], 'frame: left, top, width, height');
  const [barLeft, barTop, barWidth, barHeight] = layout.bar;
  assert.deepEqual(layout.canvas, [barLeft, barTop + barHeight, barWidth, 480 - 8 - barHeight],
                   'the canvas fills the frame below the caption bar');
  assert.deepEqual([window.client.width, window.client.height], [688, 450], 'client size');
  assert.equal(layout.ground, 'rgb(240, 240, 240)', 'the button-face ground');
  assert.equal(layout.drawn, false, 'nothing drawn before the first press');
}));

test('presses with every button add points, with delaunay-cli\'s captions and pixels',
     () => withWindow(async (window) => {
  const presses = [[100, 100, 'left', []], [300, 100, 'right', ['Shift']],
                   [200, 250, 'middle', ['Control', 'Alt']]];
  const expected = replay(presses, window.client.width, window.client.height);
  assert.deepEqual(expected.captions, ['Points: 1  Triangles: 0', 'Points: 2  Triangles: 0',
                                       'Points: 3  Triangles: 1']);
  for (const [index, [x, y, button, keys]] of presses.entries()) {
    await window.press(x, y, button, keys);
    assert.equal(await window.caption(), expected.captions[index], `${button} press at (${x}, ${y})`);
  }
  assert.equal(await window.page.title(), 'Points: 3 Triangles: 1', 'the title, spaces collapsed');
  await expectPixelsOf(window, expected.picture);
  // Then a picture with many triangles, some of them reaching the canvas's edges.
  const corners = [[0, 0], [687, 0], [0, 449], [687, 449]];
  await pressAndCompare(window, [...corners, ...seededPositions(40, 688, 450, 2026)],
                        presses.map(([x, y]) => [x, y]));
}));

test('a repeated press keeps the counts and draws the picture again',
     () => withWindow(async (window) => {
  // The square's diagonal flips on every rebuild, so a redraw shows in the picture.
  const square = [[100, 100], [300, 100], [100, 300], [300, 300]];
  await pressAndCompare(window, square);
  const before = await window.pixels();
  const expected = replay([...square, [300, 300]], window.client.width, window.client.height);
  await window.press(300, 300, 'right');
  assert.equal(await window.caption(), 'Points: 4  Triangles: 2');
  assert.equal(expected.captions.at(-1), 'Points: 4  Triangles: 2');
  assert.notDeepEqual(await window.pixels(), before, 'the picture is drawn again');
  await expectPixelsOf(window, expected.picture);
}));

test('the flat-triangle message is modal, and the press finishes once it is closed',
     () => withWindow(async (window, page) => {
  const presses = [[0, -1], [1, -1], [0, 0]];
  const expected = replay(presses, window.client.width, window.client.height);
  assert.equal(expected.messages, `${FlatTriangleMessage}\n`);
  await window.pressDirectly(0, -1);
  await window.pressDirectly(1, -1);
  assert.equal(await window.caption(), 'Points: 2  Triangles: 0');
  await window.press(0, 0);
  const box = await page.waitForSelector('.modal-box', {timeout: 5000});
  assert.equal(await box.$eval('.modal-text', (text) => text.textContent), FlatTriangleMessage);
  assert.deepEqual(await box.$$eval('button', (buttons) => buttons.map((b) => b.textContent)),
                   ['OK']);
  assert.equal(await window.caption(), 'Points: 2  Triangles: 0', 'the press is still running');

  // Neither a press of the mouse over the canvas nor one sent to the canvas itself reaches the
  // window while the box is open.
  const covered = await page.evaluate((x, y) =>
      !document.querySelector('.form-client').contains(document.elementFromPoint(x, y)),
      window.client.left + 300, window.client.top + 200);
  assert.ok(covered, 'the box covers the canvas');
  await window.press(300, 200);
  await window.pressDirectly(400, 300);
  assert.equal(await window.caption(), 'Points: 2  Triangles: 0');

  await page.click('.modal-ok');
  await page.waitForFunction(() => !document.querySelector('.modal-overlay'));
  await page.waitForFunction((caption) =>
      document.querySelector('.form-caption').textContent === caption, {timeout: 5000},
      expected.captions.at(-1));
  assert.equal(expected.captions.at(-1), 'Points: 3  Triangles: 1');
  await expectPixelsOf(window, expected.picture);
  // The window takes presses again.
  await window.press(300, 200);
  assert.equal(await window.caption(), 'Points: 4  Triangles: 2');
}));

test('a burst of 2,000 presses loses none', () => withWindow(async (window, page) => {
  const positions = seededPositions(2000, window.client.width, window.client.height, 17);
  const expected = replay(positions, window.client.width, window.client.height);
  // Every caption the window shows, in order, as the page records it.
  await page.evaluate(() => {
    window.shownCaptions = [];
    new MutationObserver((changes) => {
      for (const change of changes)
        for (const node of change.addedNodes)
          window.shownCaptions.push(node.textContent);
    }).observe(document.querySelector('.form-caption'), {childList: true});
  });
  // All presses are sent at once, without waiting for any to be handled.
  const input = await page.createCDPSession();
  const sent = [];
  for (const [x, y] of positions)
    for (const type of ['mousePressed', 'mouseReleased'])
      sent.push(input.send('Input.dispatchMouseEvent', {
        type, button: 'left', clickCount: 1, x: window.client.left + x, y: window.client.top + y,
      }));
  await Promise.all(sent);
  await page.waitForFunction((count) => window.shownCaptions.length >= count,
                             {timeout: 300000, polling: 200}, positions.length);
  const shown = await page.evaluate(() => window.shownCaptions);
  assert.equal(shown.length, positions.length, 'one caption for every press');
  assert.equal(shown.at(-1).split('  ')[0], 'Points: 2000', 'every press added its point');
  assert.deepEqual(shown, expected.captions);
  await expectPixelsOf(window, expected.picture);
  await waitForFragment(page, linkOf(positions), 'after the burst');
}));

test('after every press the address holds the presses, in the same history entry, and a ' +
     'reload shows them again', () => withWindow(async (window, page) => {
  const entries = await page.evaluate(() => history.length);
  // A square (whose diagonal flips on a repeat) with a repeat, then points around it.
  const presses = [[100, 100], [300, 100], [100, 300], [300, 300], [300, 300],
                   ...seededPositions(12, 688, 450, 5)];
  for (const [index, [x, y]] of presses.entries()) {
    await window.press(x, y);
    await waitForFragment(page, linkOf(presses.slice(0, index + 1)), `press ${index + 1}`);
  }
  assert.equal(await page.evaluate(() => history.length), entries, 'no new history entry');
  const expected = replay(presses, window.client.width, window.client.height);
  assert.deepEqual(replayOfLink(page.url()), expected.captions, 'the tool reads the address');

  await page.reload();
  await page.waitForSelector('.form-caption');
  await waitForCaption(page, expected.captions.at(-1));
  await window.locate();
  await expectPixelsOf(window, expected.picture);
  await waitForFragment(page, linkOf(presses), 'after the reload');
}));

test('a page opened from a link shows the caption and pixels of the tool\'s replay',
     async () => {
  const presses = [...seededPositions(60, 688, 450, 7), [10, 20], [10, 440], [10, 20]];
  await withWindow(async (window, page) => {
    const expected = replay(presses, window.client.width, window.client.height);
    await waitForCaption(page, expected.captions.at(-1));
    await expectPixelsOf(window, expected.picture);
    await waitForFragment(page, linkOf(presses), 'opened');
    // And it takes clicks from there.
    await window.press(500, 50);
    const further = replay([...presses, [500, 50]], window.client.width, window.client.height);
    assert.equal(await window.caption(), further.captions.at(-1));
    await waitForFragment(page, linkOf([...presses, [500, 50]]), 'a press after');
  }, linkOf(presses));
});

test('an address whose fragment is changed by hand opens again with its presses',
     () => withWindow(async (window, page) => {
  await window.press(50, 50);
  const presses = seededPositions(20, 688, 450, 11);
  const expected = replay(presses, window.client.width, window.client.height);
  await page.evaluate((fragment) => { location.hash = fragment; }, linkOf(presses));
  await page.waitForSelector('.form-caption');
  await waitForCaption(page, expected.captions.at(-1));
  await window.locate();
  await expectPixelsOf(window, expected.picture);
}));

test('a link whose last press meets the flat-triangle message opens with the box, modal, and ' +
     'its caption once it is closed', async () => {
  const presses = [[0, -1], [1, -1], [0, 0]];
  await withWindow(async (window, page) => {
    const expected = replay(presses, window.client.width, window.client.height);
    assert.equal(expected.messages, `${FlatTriangleMessage}\n`);
    const box = await page.waitForSelector('.modal-box', {timeout: 5000});
    assert.equal(await box.$eval('.modal-text', (text) => text.textContent), FlatTriangleMessage);
    await window.press(300, 200);
    await page.click('.modal-ok');
    await waitForCaption(page, expected.captions.at(-1));
    await expectPixelsOf(window, expected.picture);
    await waitForFragment(page, linkOf(presses), 'no press while the box is open');
  }, linkOf(presses));
});

test('a fragment that cannot be read is ignored, with a line on the page', async () => {
  for (const fragment of ['#v1:AQAAAA', '#v2:AQAAAAIAAAA', '#v1:AQ%20AAAIAAAA', '#top']) {
    await withWindow(async (window, page) => {
      const notice = await page.$eval('.page-notice', (line) => line.textContent);
      assert.match(notice, /^The presses in this address cannot be read \(.+\), so the window /,
                   fragment);
      assert.equal(await window.caption(), 'Click on the form!', fragment);
      await window.press(100, 100);
      assert.equal(await window.caption(), 'Points: 1  Triangles: 0', fragment);
      await waitForFragment(page, linkOf([[100, 100]]), fragment);
    }, fragment);
  }
});

test('opened as a file, the page says to serve its folder over HTTP, with the command',
     async () => {
  const session = await openPage(pageFolder, {asFile: true});
  try {
    const shown = await session.page.evaluate(() => ({
      notice: document.querySelector('.page-notice')?.textContent,
      command: document.querySelector('.page-notice code')?.textContent,
      frames: document.querySelectorAll('.form-frame').length,
    }));
    assert.match(shown.notice ?? '', /^Opened as a file, this page cannot load its WebAssembly/);
    assert.equal(shown.command,
                 `python3 -m http.server --directory ${path.resolve(pageFolder)} ` +
                 '--bind 127.0.0.1 8000');
    assert.equal(shown.frames, 0, 'no window without the program');
    assert.deepEqual(session.problems, [], 'errors on the page');
  } finally {
    await session.close();
  }
});
