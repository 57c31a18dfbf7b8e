// The browser build's figures, measured in Debian's chromium on the built site (build/web/site):
//   node tests/web/measure.mjs [--shots DIR]
// - the gzip -9 bytes of everything the page downloads before the first move (a fresh visit),
// - navigation to the first frame (the loading screen) and to the game screen's deal, and when
//   the sounds the page makes between frames were all made,
// - the CPU time of each engine frame during a 60-step touch drag (median, p99; SwiftShader),
// - the animation frames (and timer-driven engine frames) of 5 idle seconds after the move.
// With --shots DIR, also saves the resting game screen at 360x640 and 768x1024 there.
import zlib from "node:zlib";
import path from "node:path";
import { startServer, launchBrowser, openGame, touchDrag, runDriver } from "./harness.mjs";

const shotsAt = process.argv.includes("--shots") ? process.argv[process.argv.indexOf("--shots") + 1] : null;
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(q * values.length))];
const server = await startServer();
const browser = await launchBrowser();
try {
  const downloads = [];
  const prepare = async (context) => {
    context.on("response", async (response) => {
      try { downloads.push({ url: response.url(), body: await response.body() }); } catch { /* no body */ }
    });
    // When the game screen says it dealt, on the page's clock (its log goes to the console).
    await context.addInitScript(() => {
      window.tessDealtMs = -1;
      for (const name of ["log", "warn", "error", "info"]) {
        const original = console[name].bind(console);
        console[name] = (...args) => {
          if (window.tessDealtMs < 0 && String(args[0]).includes("Last time data is empty")) window.tessDealtMs = performance.now();
          original(...args);
        };
      }
    });
  };
  const { context, page } = await openGame(browser, server.url, { width: 360, height: 640, scale: 2, seed: 7, prepare });
  const files = downloads.filter((d) => d.url.startsWith(server.url)).map((d) => ({
    name: path.basename(new URL(d.url).pathname) || "/", raw: d.body.length, gzip: zlib.gzipSync(d.body, { level: 9 }).length }));
  const total = files.reduce((sum, f) => sum + f.gzip, 0);
  console.log("downloaded before the first move (gzip -9):");
  for (const f of files) console.log(`  ${f.name.padEnd(24)} ${String(f.gzip).padStart(8)} B  (raw ${f.raw} B)`);
  console.log(`  total ${(total / 1024).toFixed(0)} KB`);

  const times = await page.evaluate(() => ({ first: window.tessPage.firstFrameMs, dealt: window.tessDealtMs }));
  console.log(`navigation -> first frame (loading screen): ${times.first.toFixed(0)} ms`);
  console.log(`navigation -> game screen dealt: ${times.dealt.toFixed(0)} ms`);
  await page.waitForFunction(() => window.tessPage.soundsMadeMs > 0, null, { timeout: 60000, polling: 100 });
  const sounds = await page.evaluate(() => [window.tessPage.soundsMadeMs, window.tessPage.soundsSpentMs]);
  console.log(`sounds made between frames: all by ${sounds[0].toFixed(0)} ms, ${sounds[1].toFixed(0)} ms of main-thread work`);

  // Every engine frame's time during a drag: the page's call into the game, wrapped.
  // With each frame, how many pictures or texts it rasterised into new textures.
  await page.evaluate(() => {
    const frame = window.Module._tess_web_frame;
    const gl = window.Module.tessGl;
    const upload = gl.upload;
    let uploads = 0;
    gl.upload = (source) => { uploads++; return upload(source); };
    window.tessFrameMs = [];
    window.tessFrameUploads = [];
    window.Module._tess_web_frame = (now) => {
      uploads = 0;
      const start = performance.now();
      const wait = frame(now);
      window.tessFrameMs.push(performance.now() - start);
      window.tessFrameUploads.push(uploads);
      return wait;
    };
  });
  const path0 = runDriver({ seed: 7, size: "720x1280", script: ["frames 150", "drag 0 5 3"] }).drags[0];
  await touchDrag(page, path0.from, path0.to, 60);
  const frameMs = await page.evaluate(() => window.tessFrameMs);
  console.log(`engine frame CPU during a drag (${frameMs.length} frames): median ${quantile(frameMs, 0.5).toFixed(2)} ms, p99 ${quantile(frameMs, 0.99).toFixed(2)} ms`);
  const uploads = await page.evaluate(() => window.tessFrameUploads);
  const slowest = frameMs.map((ms, i) => ({ i, ms, uploads: uploads[i] })).sort((a, b) => b.ms - a.ms).slice(0, 5);
  console.log(`  slowest frames (index of ${frameMs.length}, ms, new textures): ` +
    slowest.map((f) => `#${f.i} ${f.ms.toFixed(1)} ms ${f.uploads}`).join(", "));

  // Polled by a timer: a polling by animation frames would itself ask for them.
  await page.waitForFunction(() => performance.now() - window.tessTest.lastRafMs > 500, null, { timeout: 60000, polling: 100 });
  const before = await page.evaluate(() => [window.tessTest.rafCalls, window.tessPage.frames]);
  await page.waitForTimeout(5000);
  const after = await page.evaluate(() => [window.tessTest.rafCalls, window.tessPage.frames]);
  console.log(`in 5 idle seconds after the move: ${after[0] - before[0]} animation frames asked for, ${after[1] - before[1]} engine frames run by timers`);
  await context.close();

  if (shotsAt) {
    for (const view of [{ width: 360, height: 640, scale: 2 }, { width: 768, height: 1024, scale: 1 }]) {
      const shot = await openGame(browser, server.url, { ...view, seed: 7 });
      const file = path.join(shotsAt, `web-${view.width}x${view.height}.png`);
      await shot.page.screenshot({ path: file });
      console.log("saved " + file);
      await shot.context.close();
    }
  }
} finally {
  await browser.close();
  server.stop();
}
