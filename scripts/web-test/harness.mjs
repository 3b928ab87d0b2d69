// What the page test and the page measurements share: a static server for the site folder,
// headless Chromium (Debian's) with software WebGL, and helpers that read the page's state.
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize, sep } from "node:path";
import puppeteer from "puppeteer-core";

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".json": "application/json", ".data": "application/octet-stream" };

/// The files a visit loads, for the page size.
export const PAGE_FILES = ["index.html", "page.js", "ostrevant.js", "ostrevant.wasm", "ostrevant.data"];

export function parseArguments(list) {
  const parsed = {};
  for (let i = 0; i < list.length; i += 2) {
    if (!list[i].startsWith("--") || i + 1 >= list.length) throw new Error(`bad argument ${list[i]}`);
    parsed[list[i].substring(2)] = list[i + 1];
  }
  return parsed;
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

/// Bytes of the page's files in `site`.
export function pageBytes(site) {
  return PAGE_FILES.reduce((sum, name) => sum + statSync(join(site, name)).size, 0);
}

/// Serves `site` on 127.0.0.1 (a free port) until `close`; resolves to { address, close }.
export function serveSite(site) {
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
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done({
    address: `http://127.0.0.1:${server.address().port}`,
    close: () => server.close(),
  })));
}

/// Headless Chromium on a fresh profile (empty storage), removed again by `close`.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "ostrevant-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    // Software WebGL (SwiftShader): the same on every machine, no GPU needed.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required", "--mute-audio"],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/// Loads the page with `query` and waits for its first frame or its first error; resolves to
/// { firstFrameMs, errors } (milliseconds since the page started loading).
export async function openGame(page, address, query) {
  await page.goto(`${address}/index.html${query}`, { waitUntil: "load" });
  await page.waitForFunction(
    () => window.ostrevantPage && (window.ostrevantPage.firstFrameMs !== null ||
                                   window.ostrevantPage.errors.length > 0),
    { timeout: 30000 });
  return page.evaluate(() => ({ firstFrameMs: window.ostrevantPage.firstFrameMs,
                                errors: window.ostrevantPage.errors }));
}

/// The page's run report (shaped like `simulate`'s), with every object when asked.
export const report = (page, withObjects = false) =>
  page.evaluate((objects) => window.ostrevantPage.report(objects), withObjects);

/// Frames per second the page shows over `ms` of wall time.
export async function measureFrameRate(page, ms) {
  const start = await page.evaluate(() => [window.ostrevantPage.frames, performance.now()]);
  await sleep(ms);
  const end = await page.evaluate(() => [window.ostrevantPage.frames, performance.now()]);
  return ((end[0] - start[0]) * 1000) / (end[1] - start[1]);
}
