// The browser build in Debian's chromium, driven by touch as a phone's finger would, checked
// against the headless driver on the desktop's code path: the same seed and the same finger path
// must leave the same saved game.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { startServer, launchBrowser, openGame, touchDrag, savedGame, runDriver, waitUntilResting, reloadGame, waitFrames, playedBefore } from "./harness.mjs";

let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const phone = { width: 360, height: 640, scale: 2, driverSize: "720x1280" };
const tablet = { width: 768, height: 1024, scale: 1, driverSize: "768x1024" };

// The page's saved game once it differs from `previous` (the game stores a move as it lands).
async function nextSave(page, previous) {
  await page.waitForFunction(([key, old]) => {
    const doc = JSON.parse(window.localStorage.getItem(key) || "{}");
    return doc.DataUserSave !== undefined && doc.DataUserSave !== old;
  }, ["tessarine:/player", previous === undefined ? null : JSON.stringify(previous)], { timeout: 60000, polling: 50 });
  await waitUntilResting(page);
  return savedGame(page);
}

// The driver's drag, then the same finger path by touch in the page; the saved games must match.
async function sameMoveAsDriver({ view, seed, before: store = playedBefore, slot, row, column }) {
  const desktop = runDriver({ seed, size: view.driverSize, before: store, script: ["frames 150", `drag ${slot} ${row} ${column}`, "frames 60"] });
  assert.equal(desktop.drags.length, 1, "the driver names its finger path");
  const { context, page } = await openGame(browser, server.url, { ...view, seed, before: store });
  try {
    const start = await savedGame(page);
    await touchDrag(page, desktop.drags[0].from, desktop.drags[0].to);
    const after = await nextSave(page, start);
    assert.deepEqual(page.errors, []);
    return { desktop: desktop.save, web: after, page, context };
  } catch (e) {
    await context.close();
    throw e;
  }
}

for (const view of [phone, tablet]) {
  test(`a touch drag at ${view.width}x${view.height} places the piece as the driver's drag does`, async () => {
    const { desktop, web, context } = await sameMoveAsDriver({ view, seed: 7, slot: 0, row: 5, column: 3 });
    await context.close();
    assert.equal(web.dataEmpty, false, "the move is stored");
    assert.ok(web.boardBlockList.flat().some(Boolean), "the piece is on the board");
    assert.deepEqual(web, desktop);
  });
}

// Row 7 holds three squares; a five-long piece into its other five cells fills it and it clears.
const row = (cells, value, empty) => Array.from({ length: 8 }, (_, c) => (cells.includes(c) ? value : empty));
const nearlyFullRow = {
  ...playedBefore,
  DataUserSave: JSON.stringify({
    currentScore: 40, bestScore: 40, enerytimes: 0, currentblockfloor: 3, canContinue: true, dataEmpty: false,
    boardBlockList: [...Array(7).fill(row([], true, false)), row([0, 1, 2], true, false)],
    boardTypeList: [...Array(7).fill(row([], 17, -1)), row([0, 1, 2], 17, -1)],
    boardStarList: Array(8).fill(row([], true, false)),
    containerTypeList: [15, 15, 15], containerStarList: [false, false, false], propRowCount: 0, propBombCount: 0,
  }),
};

test("a line fills and clears as on the desktop", async () => {
  const { desktop, web, context } = await sameMoveAsDriver({ view: phone, seed: 11, before: nearlyFullRow, slot: 0, row: 7, column: 3 });
  await context.close();
  assert.deepEqual(web.boardBlockList.flat().filter(Boolean), [], "the full row is gone");
  assert.ok(web.currentScore > 40, "the clear scores");
  assert.deepEqual(web, desktop);
});

// Every row holds two empty cells, no two of them side by side: the single square fits, and
// afterwards neither 3 x 3 square does, so the move loses the game.
const noRoomAfterOneMove = {
  ...playedBefore,
  DataUserSave: JSON.stringify({
    currentScore: 20, bestScore: 500, enerytimes: 0, currentblockfloor: 3, canContinue: true, dataEmpty: false,
    boardBlockList: Array.from({ length: 8 }, (_, r) => Array.from({ length: 8 }, (_, c) => (r + c) % 4 !== 0)),
    boardTypeList: Array.from({ length: 8 }, (_, r) => Array.from({ length: 8 }, (_, c) => ((r + c) % 4 !== 0 ? 17 : -1))),
    boardStarList: Array(8).fill(row([], true, false)),
    containerTypeList: [0, 17, 17], containerStarList: [false, false, false], propRowCount: 0, propBombCount: 0,
  }),
};

// The game's timers run on the page's clock while nothing moves, as they do while something does:
// the lost game's dialog opens two seconds after the loss, however few frames the resting page ran
// meanwhile. The page's clock is the test's (playwright's fake timers), so this is exact.
test("a game timer runs on the page's clock while the page rests", async () => {
  const seed = 7;
  const desktop = runDriver({ seed, size: phone.driverSize, before: noRoomAfterOneMove, script: ["frames 150", "drag 0 0 0", "frames 200"] });
  const { from, to } = desktop.drags[0];
  const { context, page } = await openGame(browser, server.url, { ...phone, seed, before: noRoomAfterOneMove });
  try {
    await page.clock.install();
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
    const cdp = await context.newCDPSession(page);
    const at = ([x, y]) => [{ x: (x * phone.width) / 1080, y: (y * phone.height) / 1920 }];
    for (const [type, point] of [["touchStart", from], ["touchMove", to], ["touchEnd", null]]) {
      await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: point ? at(point) : [] });
      await page.clock.runFor(20);
    }
    const dialogShown = () => page.logs.some((l) => /currentScore\d+bestScore = /.test(l));  // the dialog's report
    let elapsedMs = 0;
    while (!dialogShown() && elapsedMs < 6000) {
      await page.clock.runFor(100);
      elapsedMs += 100;
      await page.evaluate(() => new Promise((r) => window.queueMicrotask(r)));  // the page's console reaches the test
    }
    assert.ok(dialogShown(), "the lost game's dialog opened; the page said:\n" + page.logs.slice(-20).join("\n"));
    // The loss comes after the piece lands, the dialog two seconds later.
    assert.ok(elapsedMs >= 2000 && elapsedMs <= 2600, `the dialog opened ${elapsedMs} ms after the move`);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// Hidden is the phone's app pause: the held piece goes back, so lifting the finger over the board
// afterwards places nothing; shown again, the game plays on.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("hiding the page pauses the game (the held piece goes back) and showing it resumes play", async () => {
  const seed = 7;
  const desktop = runDriver({ seed, size: phone.driverSize, script: ["frames 150", "drag 0 5 3", "frames 60"] });
  const { from, to } = desktop.drags[0];
  const { context, page } = await openGame(browser, server.url, { ...phone, seed });
  try {
    const start = await savedGame(page);
    const cdp = await context.newCDPSession(page);
    const at = ([x, y]) => [{ x: (x * phone.width) / 1080, y: (y * phone.height) / 1920 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(from) });
    await waitFrames(page, 1);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(to) });
    await waitFrames(page, 1);
    await setHidden(page, true);
    await setHidden(page, false);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await waitUntilResting(page);
    assert.deepEqual(await savedGame(page), start, "the paused drag placed nothing");
    await touchDrag(page, from, to);
    assert.deepEqual(await nextSave(page, start), desktop.save, "after resuming, a drag plays as on the desktop");
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// A move, a reload, a second move. The restored game keeps the board, score and tray of the
// stored one, and the desktop restoring the same stored game then plays the second move alike.
test("a reload resumes the saved game", async () => {
  const seed = 7;
  const firstRun = runDriver({ seed, size: phone.driverSize, script: ["frames 150", "drag 0 5 3", "frames 60"] });
  const restored = { ...playedBefore, DataUserSave: JSON.stringify(firstRun.save) };
  const secondRun = runDriver({ seed, size: phone.driverSize, before: restored, script: ["frames 150", "drag 0 0 0", "frames 60"] });
  const { context, page } = await openGame(browser, server.url, { ...phone, seed });
  try {
    const start = await savedGame(page);
    await touchDrag(page, firstRun.drags[0].from, firstRun.drags[0].to);
    const first = await nextSave(page, start);
    assert.deepEqual(first, firstRun.save);
    await reloadGame(page);
    const resumed = await savedGame(page);
    for (const kept of ["currentScore", "boardBlockList", "boardTypeList", "boardStarList", "containerTypeList"])
      assert.deepEqual(resumed[kept], first[kept], `the reload keeps ${kept}`);
    await touchDrag(page, secondRun.drags[0].from, secondRun.drags[0].to);
    assert.deepEqual(await nextSave(page, resumed), secondRun.save);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// The sounds are made between frames once the game shows: the first frame does not wait for
// them, and then every one is there to play (none left waiting to be made).
test("the page makes every sound after its first frame", async () => {
  const { context, page } = await openGame(browser, server.url, { ...phone, seed: 7 });
  try {
    await page.waitForFunction(() => window.tessPage.soundsMadeMs > 0, null, { timeout: 60000, polling: 100 });
    const sounds = await page.evaluate(() => ({
      first: window.tessPage.firstFrameMs, made: window.tessPage.soundsMadeMs,
      coming: Object.keys(window.Module.tessAudio.coming), clips: Object.keys(window.Module.tessAudio.clips).sort(),
      files: window.Module.FS.readdir("/assets/Sound").filter((n) => n.endsWith(".wav")).map((n) => "/assets/Sound/" + n).sort(),
    }));
    assert.ok(sounds.made > sounds.first, "made after the first frame");
    assert.deepEqual(sounds.coming, []);
    assert.ok(sounds.files.length >= 29, sounds.files.join(" "));
    assert.deepEqual(sounds.clips, sounds.files, "every sound file is a clip the speakers hold");
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test("the resting game asks for no animation frame over 5 seconds", async () => {
  const { context, page } = await openGame(browser, server.url, { ...phone, seed: 7 });
  try {
    const before = await page.evaluate(() => window.tessTest.rafCalls);
    await page.waitForTimeout(5000);
    assert.equal(await page.evaluate(() => window.tessTest.rafCalls), before);
  } finally {
    await context.close();
  }
});

// Both PNGs decoded by the page's own decoder; answers, over the rectangle [x, y, w, h], the
// share of pixels whose channels all lie within `tolerance` of the other picture's, and the mean
// channel difference.
async function comparePictures(page, a, b, [x, y, w, h], tolerance) {
  return page.evaluate(async ([one, two, rect, tol]) => {
    const pixels = async (base64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + base64;
      await img.decode();
      const canvas = document.createElement("canvas");
      canvas.width = img.width;
      canvas.height = img.height;
      const g = canvas.getContext("2d");
      g.drawImage(img, 0, 0);
      return { size: [img.width, img.height], data: g.getImageData(rect[0], rect[1], rect[2], rect[3]).data };
    };
    const [p, q] = [await pixels(one), await pixels(two)];
    let close = 0, sum = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(p.data[i + c] - q.data[i + c]);
        worst = Math.max(worst, d);
        sum += d;
      }
      if (worst <= tol) close++;
    }
    return { sizes: [p.size, q.size], closeShare: close / (p.data.length / 4), meanDifference: sum / (p.data.length * 0.75) };
  }, [a.toString("base64"), b.toString("base64"), [x, y, w, h], tolerance]);
}

test("the board the browser draws matches the desktop renderer's picture", async () => {
  const view = { width: 360, height: 640, scale: 1, driverSize: "360x640" };
  const shot = path.join(os.tmpdir(), `tess-web-board-${process.pid}.png`);
  try {
    const desktop = runDriver({ seed: 7, size: view.driverSize, script: ["frames 150", "drag 0 5 3", "frames 60"], shot });
    const { context, page } = await openGame(browser, server.url, { ...view, seed: 7 });
    try {
      const start = await savedGame(page);
      await touchDrag(page, desktop.drags[0].from, desktop.drags[0].to);
      await nextSave(page, start);
      const web = await page.screenshot();
      // The board with its placed piece. Edges antialias a little differently (matching pictures:
      // about 91% of pixels within 24 levels, a mean difference of 5); the same board without
      // the piece scores 84% and 14.
      const board = await comparePictures(page, web, fs.readFileSync(shot), [68, 150, 224, 228], 24);
      assert.deepEqual(board.sizes, [[360, 640], [360, 640]]);
      assert.ok(board.closeShare > 0.88 && board.meanDifference < 8, JSON.stringify(board));
    } finally {
      await context.close();
    }
  } finally {
    fs.rmSync(shot, { force: true });
  }
});
