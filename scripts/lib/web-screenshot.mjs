// Takes the README's picture of the page: the page in headless Chromium after a few dozen
// presses at seeded random positions, cut to the window's frame and a margin of the page around
// it. Usage: node web-screenshot.mjs PAGE-FOLDER OUTPUT.png
import {openPage} from '../../tests/web/PageSession.mjs';

const [folder, output] = process.argv.slice(2);
if (!folder || !output) {
  console.error('usage: node web-screenshot.mjs PAGE-FOLDER OUTPUT.png');
  process.exit(2);
}

const Presses = 40;
const Margin = 16;

const session = await openPage(folder);
try {
  const {page} = session;
  const client = await page.$eval('.form-client', (canvas) => {
    const bounds = canvas.getBoundingClientRect();
    return {left: bounds.left, top: bounds.top};
  });
  let state = 2026;
  const next = (range) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return Math.floor((state / 2 ** 32) * range);
  };
  for (let i = 0; i < Presses; ++i)
    await page.mouse.click(client.left + 20 + next(650), client.top + 20 + next(410));
  const frame = await page.$eval('.form-frame', (element) => {
    const bounds = element.getBoundingClientRect();
    return {x: bounds.left, y: bounds.top, width: bounds.width, height: bounds.height};
  });
  await page.screenshot({path: output, clip: {x: frame.x - Margin, y: frame.y - Margin,
                                              width: frame.width + 2 * Margin,
                                              height: frame.height + 2 * Margin}});
  console.log(`${output}: ${await page.$eval('.form-caption', (bar) => bar.textContent)}`);
} finally {
  await session.close();
}
