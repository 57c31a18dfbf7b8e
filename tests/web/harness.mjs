// What the browser tests share: a static server for the built site, Debian's chromium through
// playwright-core, the page's saved game, touch drags through the DevTools protocol, and the
// headless driver for the same moves on the desktop's code path.
import { spawn, spawnSync, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, "../..");
export const site = process.env.TESS_WEB_SITE || path.join(repo, "build/web/site");
export const driver = process.env.TESS_HEADLESS || path.join(repo, "build/debug/m/app/headless/tessarine-headless");
export const storageKey = "tessarine:/player";
// A player who has played before: the game starts on an ordinary deal, not the tutorial.
export const playedBefore = { DataStatistics: JSON.stringify({ playtimes: 1 }) };

// Generous: a shared 2-core machine runs SwiftShader slowly. Waits end as soon as their condition holds.
const patience = 60000;

// python's static server on a free port of 127.0.0.1; stop() ends it.
export async function startServer() {
  const child = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", site, "0"],
    { stdio: ["ignore", "pipe", "pipe"] });
  const port = await new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error("the static server did not start: " + seen)), patience);
    child.stdout.on("data", (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    });
    child.on("exit", (code) => { clearTimeout(timer); reject(new Error("the static server exited with " + code + ": " + seen)); });
  });
  child.stderr.resume();
  return { url: `http://127.0.0.1:${port}/`, stop: () => child.kill() };
}

export async function launchBrowser() {
  const executablePath = process.env.CHROMIUM || "/usr/bin/chromium";
  const args = ["--autoplay-policy=no-user-gesture-required", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"];
  return chromium.launch({ executablePath, args });
}

// A phone (or tablet) context: touch, a mobile viewport, the given device pixel ratio. `before`
// is the store the page finds on its first load (later loads keep what the game stored).
// `prepare(context)`, when given, runs before the page opens (to watch its downloads, say).
export async function openGame(browser, url, { width, height, scale = 1, seed, before = playedBefore, prepare }) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  if (prepare) await prepare(context);
  await context.addInitScript(([key, document]) => {
    if (window.localStorage.getItem(key) === null) window.localStorage.setItem(key, document);
    // Every animation frame the page asks for, counted, and when it last asked.
    const ask = window.requestAnimationFrame.bind(window);
    window.tessTest = { rafCalls: 0, lastRafMs: 0 };
    window.requestAnimationFrame = (callback) => {
      window.tessTest.rafCalls++;
      window.tessTest.lastRafMs = performance.now();
      return ask(callback);
    };
  }, [storageKey, JSON.stringify(before)]);
  const page = await context.newPage();
  page.errors = [];
  page.logs = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  page.on("console", (m) => page.logs.push(m.text()));
  await page.goto(url + "index.html" + (seed !== undefined ? "?seed=" + seed : ""));
  await waitUntilPlaying(page);
  return { context, page };
}

// The game's own word that its screen has dealt or restored a game ("Last time data is empty =
// ..."), counted from `seen` log lines on, then the dealt pieces at rest.
export async function waitUntilPlaying(page, seen = 0) {
  const deadline = Date.now() + patience;
  while (!page.logs.slice(seen).some((l) => l.includes("Last time data is empty"))) {
    if (Date.now() > deadline) throw new Error("the game screen never came up; the page said:\n" + page.logs.join("\n"));
    await new Promise((r) => setTimeout(r, 50));
  }
  await waitUntilResting(page);
}

// Reloads the page and waits for the game screen again.
export async function reloadGame(page) {
  const seen = page.logs.length;
  await page.reload();
  await waitUntilPlaying(page, seen);
}

// The game is drawn and nothing on it moves: the page has not asked for an animation frame for
// half a second after its first frame.
export async function waitUntilResting(page) {
  await page.waitForFunction(() => window.tessPage && window.tessPage.firstFrameMs > 0, null, { timeout: patience });
  await page.waitForFunction(() => performance.now() - window.tessTest.lastRafMs > 500 && window.tessPage.frames > 0,
    null, { timeout: patience, polling: 100 });
}

// Until the page has run `count` more engine frames.
export async function waitFrames(page, count) {
  const start = await page.evaluate(() => window.tessPage.frames);
  await page.waitForFunction((n) => window.tessPage.frames >= n, start + count, { timeout: patience, polling: 10 });
}

// A finger's drag through the DevTools protocol, in the driver's script units (1080 x 1920,
// origin top-left): down, `steps` moves, up, with engine frames between them as the driver has.
export async function touchDrag(page, from, to, steps = 6) {
  const { width, height } = page.viewportSize();
  const at = ([x, y]) => [{ x: (x * width) / 1080, y: (y * height) / 1920 }];
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(from) });
  await waitFrames(page, 1);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]) });
    await waitFrames(page, 1);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await waitFrames(page, 1);
  await cdp.detach();
}

// The store's document the page keeps in localStorage, as key -> value.
export async function pageStore(page) {
  return JSON.parse(await page.evaluate((key) => window.localStorage.getItem(key) || "{}", storageKey));
}

export async function savedGame(page) {
  const save = (await pageStore(page)).DataUserSave;
  return save === undefined ? undefined : JSON.parse(save);
}

// The headless driver on the desktop's code path: the same seed, store and script. Answers its
// saved game, the finger path of each `drag` it made (script units), and its state lines.
export function runDriver({ seed, size, before = playedBefore, script, shot }) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tess-web-test-"));
  try {
    fs.writeFileSync(path.join(dir, "prefs.json"), JSON.stringify(before));
    fs.writeFileSync(path.join(dir, "script.txt"), script.join("\n") + "\n");
    const args = ["--data-dir", path.join(dir, "data"), "--seed", String(seed), "--prefs", path.join(dir, "prefs.json"),
      "--script", path.join(dir, "script.txt"), "--size", size];
    if (shot) args.push("--shot", shot);
    const run = spawnSyncText(driver, args);
    const drags = [...run.stderr.matchAll(/drag: finger from (\S+) (\S+) to (\S+) (\S+)/g)]
      .map((m) => ({ from: [Number(m[1]), Number(m[2])], to: [Number(m[3]), Number(m[4])] }));
    const states = run.stdout.split("\n").filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
    const db = path.join(dir, "data", "prefs.db");
    const save = execFileSync("python3", ["-c",
      "import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute(\"select value from prefs where key='DataUserSave'\").fetchone(); print(r[0] if r else '')", db],
      { encoding: "utf8" }).trim();
    return { drags, states, save: save ? JSON.parse(save) : undefined };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function spawnSyncText(command, args) {
  const run = spawnSync(command, args, { encoding: "utf8", maxBuffer: 64 << 20 });
  if (run.status !== 0) throw new Error(`${command} failed (${run.status ?? run.error}): ${String(run.stderr).slice(-2000)}`);
  return run;
}
