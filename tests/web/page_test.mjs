// The page in Debian's headless Chromium, against the Node-run program's files of the same runs:
//   node page_test.mjs URL EXPECTED_DIR MODEL DOWNLOAD_DIR
// URL serves build-web/; EXPECTED_DIR holds the Node-run window dumps (sample/, model/, label/)
// and the native export of the sample (export/object.asc, export/object.3ds); MODEL is the file
// given to the picker. Prints one line per check; exits 1 if any fails.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [url, expectedDir, modelPath, downloadDir] = process.argv.slice(2);
const seed = 4242;
const frames = 30;
const width = 900;
const height = 630;
let failures = 0;

function check(what, ok, details = '') {
  console.log(`  ${ok ? 'ok' : 'FAILED'}: ${what}${ok || !details ? '' : ` (${details})`}`);
  if (!ok) failures++;
}

// The RGB bytes of a PNG of 8-bit RGB rows without filters, as the program writes them.
function pngRgb(file) {
  const bytes = fs.readFileSync(file);
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    if (type === 'IDAT') data.push(bytes.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++) {
    if (raw[y * (width * 3 + 1)] !== 0) throw new Error(`${file}: row ${y} is filtered`);
    raw.copy(rgb, y * width * 3, y * (width * 3 + 1) + 1, (y + 1) * (width * 3 + 1));
  }
  return rgb;
}

// Pixels differing between the canvas's RGBA and a PNG's RGB, within the box.
function differingPixels(rgba, rgb, box = { x: 0, y: 0, width, height }) {
  let count = 0;
  for (let y = box.y; y < box.y + box.height; y++) {
    for (let x = box.x; x < box.x + box.width; x++) {
      const i = y * width + x;
      if (rgba[i * 4] !== rgb[i * 3] || rgba[i * 4 + 1] !== rgb[i * 3 + 1] || rgba[i * 4 + 2] !== rgb[i * 3 + 2]) {
        count++;
      }
    }
  }
  return count;
}

function rgba(rgb) {
  const out = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) rgb.copy(out, i * 4, i * 3, i * 3 + 3);
  return out;
}

// The mode name's cells at (10, 10): 16 rows of black and white only, 8 columns a character.
function labelBox(rgb) {
  let x = 10;
  const inkOnly = (column) => {
    for (let y = 10; y < 26; y++) {
      const i = (y * width + column) * 3;
      const v = rgb[i];
      if ((v !== 0 && v !== 255) || rgb[i + 1] !== v || rgb[i + 2] !== v) return false;
    }
    return true;
  };
  while (x < width && inkOnly(x)) x++;
  return { x: 10, y: 10, width: Math.floor((x - 10) / 8) * 8, height: 16 };
}

function chromiumPath() {
  if (process.env.QUORAVEL_CHROMIUM) return process.env.QUORAVEL_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

const userDataDir = fs.mkdtempSync(path.join(downloadDir, 'profile-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${userDataDir}`];
// Chromium's sandbox refuses to start as root.
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir });
try {
  const page = await browser.newPage();
  const consoleErrors = [];
  page.on('console', (message) => { if (message.type() === 'error') consoleErrors.push(message.text()); });
  page.on('pageerror', (error) => consoleErrors.push(String(error)));
  page.on('requestfailed', (request) => consoleErrors.push(`request failed: ${request.url()}`));

  const readCanvas = async () => Buffer.from(await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  }));
  // A few animation frames: one takes the input, the next draws what it changed.
  const waitFrames = (count) => page.evaluate((left) => new Promise((done) => {
    const next = () => (--left === 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);
  const waitStopped = () => page.waitForFunction(`Module.stoppedAfter === ${frames}`, { timeout: 60000 });

  // The sample, stopped after the frames: the last one as the Node-run program drew it.
  await page.goto(`${url}/index.html?seed=${seed}&frames=${frames}`, { waitUntil: 'load' });
  await waitStopped();
  const sample = await readCanvas();
  const sampleDiff = differingPixels(sample, pngRgb(path.join(expectedDir, 'sample', `window-00${frames - 1}.png`)));
  check(`the canvas shows the sample's frame ${frames - 1} as the Node-run program draws it`, sampleDiff === 0,
    `${sampleDiff} pixels differ`);

  // A model given to the picker starts a new run of its own.
  await page.evaluate(() => { Module.stoppedAfter = undefined; });
  await (await page.$('#model-file')).uploadFile(modelPath);
  await waitStopped();
  const model = await readCanvas();
  const modelDiff = differingPixels(model, pngRgb(path.join(expectedDir, 'model', `window-00${frames - 1}.png`)));
  check(`a model given to the picker loads: frame ${frames - 1} as the Node-run program draws it`, modelDiff === 0,
    `${modelDiff} pixels differ`);

  // SPACE on the running page: the mode name changes from the first mode's to the second's.
  await page.goto(`${url}/index.html?seed=${seed}`, { waitUntil: 'load' });
  await page.waitForFunction('Module.calledRun === true');
  const first = pngRgb(path.join(expectedDir, 'label', 'window-0000.png'));
  const second = pngRgb(path.join(expectedDir, 'label', 'window-0001.png'));
  const box = labelBox(first);
  await page.focus('#canvas');
  const before = differingPixels(await readCanvas(), first, box);
  await page.keyboard.press('Space');
  await waitFrames(5);
  const after = differingPixels(await readCanvas(), second, box);
  const namesDiffer = differingPixels(rgba(second), first, box) > 0;
  check('SPACE changes the label to the second mode\'s name', box.width > 0 && namesDiffer && before === 0 && after === 0,
    `label box ${box.width} px wide, ${before} pixels differing before, ${after} after`);

  // F8: both exports as downloads, byte for byte the native export.
  const session = await page.createCDPSession();
  const downloads = fs.mkdtempSync(path.join(downloadDir, 'downloads-'));
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.keyboard.press('F8');
  const names = ['object.asc', 'object.3ds'];
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline && !names.every((name) => fs.existsSync(path.join(downloads, name)))) {
    await new Promise((done) => setTimeout(done, 100));
  }
  await new Promise((done) => setTimeout(done, 300));
  for (const name of names) {
    const got = path.join(downloads, name);
    const same = fs.existsSync(got) && fs.readFileSync(got).equals(fs.readFileSync(path.join(expectedDir, 'export', name)));
    check(`F8 downloads ${name}, byte for byte the native export`, same,
      fs.existsSync(got) ? `${fs.statSync(got).size} bytes differ from the native export` : 'no download');
  }

  // F9: the client area downloaded as a PNG file.
  await page.keyboard.press('F9');
  const shot = path.join(downloads, 'quoravel-0000.png');
  const shotDeadline = Date.now() + 20000;
  while (Date.now() < shotDeadline && !fs.existsSync(shot)) await new Promise((done) => setTimeout(done, 100));
  await new Promise((done) => setTimeout(done, 300));
  let shotRead = false;
  try { shotRead = pngRgb(shot).length === width * height * 3; } catch { /* reported below */ }
  check('F9 downloads the client area as a 900 x 630 PNG file', shotRead);

  // The mouse in the editor: the tube's profile after a drag, as the Node-run program draws it
  // after the same keys and pointer (the panel: columns 500 to 899, rows 230 to 629).
  for (const key of ['F2', 'F2', 'F2']) await page.keyboard.press(key);
  const origin = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
  await page.mouse.move(origin.x + 520, origin.y + 250);
  await page.mouse.down();
  await page.mouse.move(origin.x + 600, origin.y + 400);
  await page.mouse.up();
  await waitFrames(5);
  const panelBox = { x: 500, y: 230, width: 400, height: 400 };
  const panelDiff = differingPixels(await readCanvas(), pngRgb(path.join(expectedDir, 'drag', 'window-0007.png')), panelBox);
  check('a drag in the editor moves the profile as in the Node-run program', panelDiff === 0, `${panelDiff} pixels differ`);

  check('the page logs no console error', consoleErrors.length === 0, consoleErrors.slice(0, 3).join(' | '));
} finally {
  await browser.close();
}
process.exit(failures === 0 ? 0 : 1);
