// The page in a browser, for the tests and the screenshot: the built page served from 127.0.0.1
// by a small static server, and the system's Chromium, headless, opened on it through
// puppeteer-core. Nothing is downloaded.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const ContentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Serves the files of Folder on a free port of 127.0.0.1; resolves to the server.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(folder, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': ContentTypes[path.extname(file)] ?? 'application/octet-stream',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Chromium's switches for a quiet, private run; the sandbox is left out only for root, where
// Chromium refuses to start with it.
function chromiumArguments(profile) {
  const switches = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0)
    switches.push('--no-sandbox');
  return switches;
}

// Opens the page of Folder (a build of the page, with index.html) in a headless Chromium at
// Executable, at the address with Fragment (such as '#v1:...'), and waits until the program has
// set its first caption; or, with asFile, opens index.html as a file and waits for the page to
// load. Resolves to { browser, page, problems, address, close }.
export async function openPage(folder, {fragment = '', asFile = false,
                                        executable = '/usr/bin/chromium'} = {}) {
  const pageFolder = path.resolve(folder);
  if (!fs.existsSync(path.join(pageFolder, 'index.html')))
    throw new Error(`${pageFolder} holds no index.html: build the page with scripts/web.sh`);
  const server = await serve(pageFolder);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'delaunay-chromium.'));
  const browser = await puppeteer.launch({
    executablePath: executable,
    headless: true,
    args: chromiumArguments(profile),
    defaultViewport: {width: 1024, height: 768},
  });
  const close = async () => {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error')
        problems.push(message.text());
    });
    if (asFile) {
      await page.goto(`file://${path.join(pageFolder, 'index.html')}`);
      return {browser, page, problems, close};
    }
    const address = `http://127.0.0.1:${server.address().port}/`;
    await page.goto(address + fragment);
    await page.waitForFunction(() => document.querySelector('.form-caption')?.textContent, {
      timeout: 30000,
    }).catch((error) => {
      throw new Error(`the program did not start (${problems.join('; ') || error.message})`);
    });
    return {browser, page, problems, address, close};
  } catch (error) {
    await close();
    throw error;
  }
}
