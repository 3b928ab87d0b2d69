// The browser build's test: the page in headless Chromium (Debian's), played with touches.
//
//   node page-test.mjs --site build-web/site --simulator build/app/ostrevant --out DIR
//
// Checks that the first frame comes, that the canvas is drawn, that a tap starts the run and a
// drag steers the car, that the saved level survives a reload, that a saved screenshot
// downloads under its own name, and that level 1's win script
// wins in the page with the same trace of game signals as `ostrevant simulate`. Saves a
// screenshot to DIR and prints what it measured (first frame, frame rate, page size). Exits
// with 1 when a check fails.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, measureFrameRate, openGame as loadGame, pageBytes, parseArguments, report,
         serveSite, sleep } from "./harness.mjs";

const options = parseArguments(process.argv.slice(2));
const repository = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = resolve(options.site ?? "build-web/site");
const simulator = resolve(options.simulator ?? "build/app/ostrevant");
const outDir = resolve(options.out ?? "build-web/test-output");
// Game seconds of the win script compared with `simulate`: past the win and the end screen.
const COMPARED_SECONDS = 25;
const failures = [];

function check(condition, message) {
  console.log(`${condition ? "ok  " : "FAIL"} ${message}`);
  if (!condition) failures.push(message);
  return condition;
}

// --- page helpers ----------------------------------------------------------------------------
async function openGame(page, address, query) {
  const state = await loadGame(page, address, query);
  check(state.errors.length === 0, `${query || "index.html"}: the page reports no error ${state.errors.join("; ")}`);
  return state;
}

async function waitForGameTime(page, seconds, timeoutMs) {
  await page.waitForFunction((t) => window.ostrevantPage.report().time >= t, { timeout: timeoutMs, polling: 100 }, seconds);
}

function carX(state) {
  const car = state.objects.find((object) => object.id === "car");
  return car ? car.position[0] : NaN;
}

// Distinct colors (rounded to 4 bits a channel) in a PNG screenshot, counted by the browser.
async function distinctColors(browser, png) {
  const page = await browser.newPage();
  const count = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colors = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      colors.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
    }
    return colors.size;
  }, Buffer.from(png).toString("base64"));
  await page.close();
  return count;
}

// --- the checks --------------------------------------------------------------------------------
async function playWithTouches(browser, address) {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
                       userAgent: "" });
  const { firstFrameMs } = await openGame(page, address, "?scene=1");
  console.log(`measured: first frame ${Math.round(firstFrameMs)} ms after the page started loading`);
  const canvasSize = await page.evaluate(() => [document.getElementById("canvas").width,
                                                document.getElementById("canvas").height]);
  // The canvas is as tall as the page and at most 9/16 of that wide: 360x740 CSS pixels here.
  check(canvasSize[0] === 720 && canvasSize[1] === 1480,
        `the drawing buffer follows the page at device pixel ratio 2 (${canvasSize.join("x")}, want 720x1480)`);

  await sleep(500);
  check((await report(page)).game?.IsGameStarted === false, "the run waits for a tap");
  await page.touchscreen.tap(180, 500);
  await sleep(300);
  check((await report(page)).game?.IsGameStarted === true, "a tap starts the run");
  const audio = await page.evaluate(() => window.ostrevantPage.audioContexts.map((context) => context.state));
  check(audio.length === 1 && audio[0] === "running", `the game's sound plays through Web Audio (${audio.join(", ")})`);

  // Drag right and hold: the car moves right of where it was.
  const before = carX(await report(page, true));
  await page.touchscreen.touchStart(180, 500);
  for (let step = 1; step <= 10; ++step) {
    await page.touchscreen.touchMove(180 + step * 10, 500);
    await sleep(30);
  }
  await sleep(500);
  const after = carX(await report(page, true));
  await page.touchscreen.touchEnd();
  check(after > before + 0.2, `a drag to the right steers the car right (x ${before.toFixed(2)} -> ${after.toFixed(2)})`);

  const fps = await measureFrameRate(page, 3000);
  console.log(`measured: ${fps.toFixed(1)} frames per second on level 1 (360x740 at ratio 2)`);

  mkdirSync(outDir, { recursive: true });
  const shot = await page.screenshot({ path: join(outDir, "level1.png") });
  const colors = await distinctColors(browser, shot);
  check(colors > 50, `the canvas is drawn (${colors} distinct colors in ${join(outDir, "level1.png")})`);
  await page.close();
}

async function saveSurvivesReload(browser, address) {
  const page = await browser.newPage();
  await openGame(page, address, "?scene=2");
  // Entering level 2 saves it; wait for the page to copy the save into the browser's storage.
  const shown = await page.evaluate(() => performance.now());
  await page.waitForFunction((t) => window.ostrevantPage.lastSaveMs > t, { timeout: 10000 }, shown);
  const prefs = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/data/prefs.json")));
  check(JSON.parse(prefs).Level === 2, `entering level 2 saves it (prefs.json ${prefs.trim()})`);
  await page.close();

  // A new page load without a level: the launcher opens the saved one.
  const again = await browser.newPage();
  await openGame(again, address, "");
  await sleep(500);
  const scene = (await report(again)).scene;
  check(scene === "2", `after a reload the launcher opens the saved level 2 (scene ${scene})`);
  await again.close();
}

function signals(trace, until) {
  return trace.filter((entry) => entry.signal && entry.t <= until)
    .map((entry) => `${entry.t} ${entry.object ?? ""} ${entry.signal}`);
}

async function winLevelOne(browser, address) {
  const page = await browser.newPage();
  await openGame(page, address, "?scene=1&input=input/1.win.json");
  await waitForGameTime(page, COMPARED_SECONDS + 0.1, 300000);
  const web = await report(page);
  await page.close();
  check(web.game?.IsGameWon === true && web.game?.IsGameEnded === true, "level 1's win script wins it in the page");

  const simulated = JSON.parse(execFileSync(simulator, ["simulate", "--levels", "levels", "--scene", "1",
    "--seconds", String(COMPARED_SECONDS + 1), "--input", "tests/levels/1.win.json", "--trace"],
    { cwd: repository }).toString());
  const expected = signals(simulated.trace, COMPARED_SECONDS);
  const actual = signals(web.trace, COMPARED_SECONDS);
  let first = 0;
  while (first < expected.length && expected[first] === actual[first]) ++first;
  const same = first === expected.length && actual.length === expected.length;
  check(same, `the page raises the same ${expected.length} game signals as simulate in ${COMPARED_SECONDS} s` +
        (same ? "" : ` (first difference at ${first}: simulate "${expected[first]}", page "${actual[first]}")`));
}

// A screenshot the game saves in the data folder's Images reaches the browser as a download
// under the same name. (The file is written here as the game's saver would write it.)
async function screenshotDownloads(browser, address) {
  const page = await browser.newPage();
  await openGame(page, address, "?scene=1");
  const downloads = mkdtempSync(join(tmpdir(), "ostrevant-downloads-"));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  const name = "Brindlemoor - Ostrevant0b7e2c4a-3f1d-4e5a-9c8b-7d6e5f4a3b2c.png";
  await page.evaluate((file) => {
    try { FS.mkdir("/data/Images"); } catch (error) { /* there already */ }
    FS.writeFile("/data/Images/" + file, new Uint8Array([0x89, 0x50, 0x4e, 0x47, 13, 10, 26, 10]));
  }, name);
  const file = join(downloads, name);
  for (let waited = 0; waited < 5000 && !existsSync(file); waited += 100) await sleep(100);
  check(existsSync(file) && readFileSync(file).length === 8, `a saved screenshot downloads as "${name}"`);
  await page.close();
  rmSync(downloads, { recursive: true, force: true });
}

const server = await serveSite(site);
const address = server.address;
const browser = await launchBrowser();
try {
  console.log(`measured: page size ${(pageBytes(site) / 1e6).toFixed(2)} MB (wasm, data, scripts)`);
  await playWithTouches(browser, address);
  await saveSurvivesReload(browser, address);
  await screenshotDownloads(browser, address);
  await winLevelOne(browser, address);
} catch (error) {
  check(false, `the page test ran to the end (${error.message})`);
} finally {
  await browser.close();
  server.close();
}
if (failures.length > 0) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("all page checks passed");
