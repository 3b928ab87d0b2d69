// Measures the browser page in headless Chromium with software WebGL (SwiftShader): its size,
// how soon its first frame comes after the page starts loading (fresh visits, nothing cached),
// and the frame rate of level 1 while the car drives, at a few phone-like sizes.
//
//   node measure.mjs --site build-web/site
import { resolve } from "node:path";
import { launchBrowser, measureFrameRate, openGame, pageBytes, parseArguments, serveSite, sleep }
  from "./harness.mjs";

const options = parseArguments(process.argv.slice(2));
const site = resolve(options.site ?? "build-web/site");
const VISITS = 5;
const SIZES = [
  { width: 360, height: 640, deviceScaleFactor: 1 },
  { width: 540, height: 960, deviceScaleFactor: 1 },
  { width: 360, height: 740, deviceScaleFactor: 2 },
];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serveSite(site);
const browser = await launchBrowser();
try {
  console.log(`page size: ${(pageBytes(site) / 1e6).toFixed(2)} MB (wasm, data, scripts)`);
  const firstFrames = [];
  for (let visit = 0; visit < VISITS; ++visit) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    const state = await openGame(page, server.address, "?scene=1");
    if (state.errors.length > 0) throw new Error(state.errors.join("; "));
    firstFrames.push(state.firstFrameMs);
    await page.close();
  }
  console.log(`first frame: median ${Math.round(median(firstFrames))} ms, slowest ` +
              `${Math.round(Math.max(...firstFrames))} ms after the page starts loading (${VISITS} visits)`);
  for (const size of SIZES) {
    const page = await browser.newPage();
    await page.setViewport({ ...size, isMobile: true, hasTouch: true });
    await openGame(page, server.address, "?scene=1");
    await page.touchscreen.tap(size.width / 2, size.height * 0.6);
    await sleep(1000);
    const fps = await measureFrameRate(page, 5000);
    console.log(`level 1 at ${size.width}x${size.height} CSS pixels, ratio ${size.deviceScaleFactor}: ` +
                `${fps.toFixed(1)} frames per second`);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
