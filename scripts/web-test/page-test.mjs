// The browser build's test: the page in headless Chromium (Debian's), played with touches.
//
//   node page-test.mjs --site build-web/site --simulator build/app/ostrevant --out DIR
//
// Checks that the first frame comes, that the canvas is drawn, that a tap starts the run and a
// drag steers the car, that the saved level survives a reload, and that level 1's win script
// wins in the page with the same trace of game signals as `ostrevant simulate`. Saves a
// screenshot to DIR and prints what it measured (first frame, frame rate, page size). Exits
// with 1 when a check fails.
import { execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import puppeteer from "puppeteer-core";

const options = parseArguments(process.argv.slice(2));
const site = resolve(options.site ?? "build-web/site");
const simulator = resolve(options.simulator ?? "build/app/ostrevant");
const outDir = resolve(options.out ?? "build-web/test-output");
const chromium = process.env.CHROMIUM ?? "/usr/bin/chromium";
// Game seconds of the win script compared with `simulate`: past the win and the end screen.
const COMPARED_SECONDS = 17;
const failures = [];

function parseArguments(list) {
  const parsed = {};
  for (let i = 0; i < list.length; i += 2) {
    if (!list[i].startsWith("--") || i + 1 >= list.length) throw new Error(`bad argument ${list[i]}`);
    parsed[list[i].substring(2)] = list[i + 1];
  }
  return parsed;
}

function check(condition, message) {
  console.log(`${condition ? "ok  " : "FAIL"} ${message}`);
  if (!condition) failures.push(message);
  return condition;
}

// --- a static server for the site folder, on this machine only ---------------------------
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".json": "application/json", ".data": "application/octet-stream" };

function serveSite() {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(site, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(site + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

// --- page helpers ----------------------------------------------------------------------------
async function openGame(page, address, query) {
  await page.goto(`${address}/index.html${query}`, { waitUntil: "load" });
  await page.waitForFunction(
    () => window.ostrevantPage && (window.ostrevantPage.firstFrameMs !== null ||
                                   window.ostrevantPage.errors.length > 0),
    { timeout: 30000 });
  const state = await page.evaluate(() => ({ firstFrameMs: window.ostrevantPage.firstFrameMs,
                                             errors: window.ostrevantPage.errors }));
  check(state.errors.length === 0, `${query || "index.html"}: the page reports no error ${state.errors.join("; ")}`);
  return state;
}

const report = (page, withObjects = false) =>
  page.evaluate((objects) => window.ostrevantPage.report(objects), withObjects);

async function waitForGameTime(page, seconds, timeoutMs) {
  await page.waitForFunction((t) => window.ostrevantPage.report().time >= t, { timeout: timeoutMs, polling: 100 }, seconds);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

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

// Frames per second the page shows over `ms` of wall time.
async function measureFrameRate(page, ms) {
  const start = await page.evaluate(() => [window.ostrevantPage.frames, performance.now()]);
  await sleep(ms);
  const end = await page.evaluate(() => [window.ostrevantPage.frames, performance.now()]);
  return ((end[0] - start[0]) * 1000) / (end[1] - start[1]);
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
    "--seconds", String(COMPARED_SECONDS + 1), "--input", "tests/levels/1.win.json", "--trace"]).toString());
  const expected = signals(simulated.trace, COMPARED_SECONDS);
  const actual = signals(web.trace, COMPARED_SECONDS);
  let first = 0;
  while (first < expected.length && expected[first] === actual[first]) ++first;
  const same = first === expected.length && actual.length === expected.length;
  check(same, `the page raises the same ${expected.length} game signals as simulate in ${COMPARED_SECONDS} s` +
        (same ? "" : ` (first difference at ${first}: simulate "${expected[first]}", page "${actual[first]}")`));
}

function pageSize() {
  const bytes = ["ostrevant.wasm", "ostrevant.data", "ostrevant.js", "index.html", "page.js"]
    .reduce((sum, name) => sum + statSync(join(site, name)).size, 0);
  console.log(`measured: page size ${(bytes / 1e6).toFixed(2)} MB (wasm, data, scripts)`);
}

const server = await serveSite();
const address = `http://127.0.0.1:${server.address().port}`;
const profile = mkdtempSync(join(tmpdir(), "ostrevant-chromium-"));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  // Software WebGL (SwiftShader): the same on every machine, no GPU needed.
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--autoplay-policy=no-user-gesture-required", "--mute-audio"],
});
try {
  pageSize();
  await playWithTouches(browser, address);
  await saveSurvivesReload(browser, address);
  await winLevelOne(browser, address);
} catch (error) {
  check(false, `the page test ran to the end (${error.message})`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
if (failures.length > 0) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("all page checks passed");
