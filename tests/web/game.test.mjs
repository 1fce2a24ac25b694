// The browser build in headless Chromium as a phone (touch, 390x844 at pixel ratio 3): the first
// frame, a phone turned sideways, a second tab that plays without writing, the privacy notice of
// a first start accepted by a tap, the tutorial's level painted by a held finger, the graphics
// lost and given back with the paint kept, a full storage retried and reported, the build kept
// by the service worker and then, offline, a level played to its end (autoplay) and a second tab
// taking over with the progress once the first closes. Apart: browsers without storage, without
// Web Locks, the loading bar against the bytes that have come, with the files compressed, and a
// first start's frames through its first level at two CPU speeds, then a gallery picture saved
// as a download.
// Needs build/web (the web preset); SM_WEB_OUT names the folder for the screenshots, SM_WEB_PORT
// the port to serve on (a free one by default).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, statSync } from "node:fs";
import { get as httpGet } from "node:http";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const out = process.env.SM_WEB_OUT ?? join(root, "build/web-test");
const eventLog = "/data/solemark/events.jsonl";
// The privacy notice's accept button and the shoe (the middle), in CSS pixels.
const acceptButton = { x: 195, y: 586 };
const shoe = { x: 195, y: 400 };

function chromiumPath() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    return "";
  }
}

let browser;
try {
  browser = await chromium.launch({ executablePath: chromiumPath() || "chromium" });
} catch (e) {
  console.log(`web test skipped: Chromium cannot start (${String(e.message).split("\n")[0]})`);
  process.exit(0);
}

// Pixels that differ between two screenshots inside a rectangle (device pixels), decoded by the
// browser itself.
async function changedPixels(page, a, b, rect) {
  return page.evaluate(
    async ({ a, b, rect }) => {
      const read = async (png) => {
        const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
        const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
        c.drawImage(bitmap, 0, 0);
        return c.getImageData(rect.x, rect.y, rect.w, rect.h).data;
      };
      const [pa, pb] = [await read(a), await read(b)];
      let n = 0;
      for (let i = 0; i < pa.length; i += 4)
        if (Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]) > 30) n++;
      return n;
    },
    { a: a.toString("base64"), b: b.toString("base64"), rect },
  );
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
let url, server;
before(async () => {
  mkdirSync(out, { recursive: true });
  ({ server, url } = await serve(join(root, "build/web"), Number(process.env.SM_WEB_PORT ?? 0)));
});
after(() => {
  server?.close();
  return browser.close();
});

// A page of its own context that records what it says on the console, by level.
async function openPage(context, query) {
  const page = await context.newPage();
  page.lines = [];
  page.on("console", (m) => page.lines.push({ type: m.type(), text: m.text() }));
  page.on("pageerror", (e) => page.lines.push({ type: "pageerror", text: e.message }));
  page.said = (text) => page.lines.some((l) => l.text.includes(text));
  page.reopen = async (q) => {
    page.lines.length = 0;
    await page.goto(url + q);
    await page.waitForFunction(() => window.Module && Module.smFrames > 0, null, { timeout: 60000 });
  };
  await page.reopen(query);
  return page;
}

const note = (page, key) => page.evaluate((k) => document.getElementById("note-" + k)?.textContent ?? "", key);

test("the game plays by touch in a phone browser and keeps its progress", async (t) => {
  const context = await browser.newContext(phone);
  t.after(() => context.close());
  const page = await context.newPage();
  let lines = [];
  const levels = new Map(); // the console level of each line the page said
  page.on("console", (m) => {
    lines.push(m.text());
    levels.set(m.text(), m.type());
  });
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));
  const waitForLine = async (text, timeout) => {
    const start = Date.now();
    while (!lines.some((l) => l.includes(text))) {
      assert.ok(Date.now() - start < timeout, `no "${text}" within ${timeout} ms; the page said:\n${lines.join("\n")}`);
      await page.waitForTimeout(100);
    }
  };
  const events = async () =>
    (await page.evaluate((f) => FS.readFile(f, { encoding: "utf8" }), eventLog))
      .split("\n")
      .filter(Boolean)
      .map((l) => JSON.parse(l));
  const progression = async () =>
    (await events()).filter((e) => e.event === "progression").map((e) => `${e.status} ${e.level ?? e.progression01 ?? ""}`.trim());
  const open = async (query) => {
    lines = [];
    await page.goto(url + query);
    await page.waitForFunction(() => window.Module && Module.smFrames > 0, null, { timeout: 60000 });
  };

  // The first frame of a fresh browser: nothing saved yet.
  await open("?seed=3");
  const firstFrameMs = await page.evaluate(() => Module.smFirstFrameAt);
  assert.equal(await page.evaluate(() => Module.smStorage), "idb");
  await page.waitForTimeout(1000);
  await page.screenshot({ path: join(out, "1-home.png") });

  // The phone turned sideways: a card asks to turn it back and the game waits under it; a
  // tablet's landscape keeps the game between bars.
  const turnCard = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
  await page.setViewportSize({ width: 844, height: 390 });
  await waitForLine("Web: the phone is held sideways", 10000);
  assert.ok(await turnCard());
  const framesSideways = await page.evaluate(() => Module.smFrames);
  await page.screenshot({ path: join(out, "1-sideways.png") });
  assert.equal(await page.evaluate(() => Module.smFrames), framesSideways, "no frame runs under the card");
  await page.setViewportSize({ width: 1180, height: 820 });
  await waitForLine("Web: the phone is upright again", 10000);
  assert.ok(!(await turnCard()));
  await page.setViewportSize(phone.viewport);
  await page.waitForFunction((n) => Module.smFrames > n + 2, framesSideways, { timeout: 20000 });
  await waitForLine("No save data is available", 5000);

  // A second tab of the game plays without writing its progress over the first one's.
  const second = await context.newPage();
  const secondLines = [];
  second.on("console", (m) => {
    secondLines.push(m.text());
    levels.set(m.text(), m.type());
  });
  await second.goto(url + "?seed=3");
  await second.waitForFunction(() => window.Module && Module.smFrames > 0, null, { timeout: 60000 });
  assert.equal(await second.evaluate(() => Module.smStorage), "readonly");
  assert.ok(secondLines.some((l) => l.includes("Web: the game is open in another tab")), secondLines.join("\n"));
  await second.screenshot({ path: join(out, "1-second-tab.png") });
  await second.close();

  // A first start: the notice, accepted by a tap, and the tutorial's level under it.
  await page.touchscreen.tap(acceptButton.x, acceptButton.y);
  await page.waitForTimeout(500); // the notice fades out
  await waitForLine("Level Started", 10000);
  assert.ok((await events()).some((e) => e.event === "app_event" && e.name === "Level_Started"), "the level's start is in the event log");
  await page.waitForTimeout(1500); // the shoe has come in
  const before = await page.screenshot({ path: join(out, "2-level.png") });

  // A finger held on the shoe paints the part under the brush.
  const cdp = await context.newCDPSession(page);
  const finger = (type) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x: shoe.x, y: shoe.y, id: 1 }] });
  await finger("touchStart");
  const paintingFrom = await page.evaluate(() => Module.smFrames);
  const paintingSince = Date.now();
  for (let i = 0; i < 10; i++) {
    await page.waitForTimeout(500);
    await finger("touchMove");
  }
  const frameMs = await page.evaluate((from) => {
    const n = Math.min(Module.smFrames - from, Module.smFrameMs.length);
    const last = Module.smFrameMs.slice(-n);
    return { frames: n, meanMs: last.reduce((a, b) => a + b, 0) / n };
  }, paintingFrom);
  frameMs.intervalMs = (Date.now() - paintingSince) / frameMs.frames;
  await finger("touchEnd");
  await page.waitForTimeout(500);
  const after = await page.screenshot({ path: join(out, "3-painted.png") });
  const changed = await changedPixels(page, before, after, { x: 150, y: 600, w: 870, h: 1000 });
  assert.ok(changed > 20000, `the held finger changed ${changed} pixels of the shoe`);

  // The browser takes the graphics away mid-level: the page says so and no frame runs. Given
  // back, the renderer makes every GPU object again and the painted shoe is there as it was.
  // The game is held still around it, one frame at a time, so that the pictures compare.
  const holdAfterOneFrame = () =>
    page.evaluate(async () => {
      Module.smFrameLimit = Module.smFrames + 1;
      while (Module.smFrames < Module.smFrameLimit) await new Promise((r) => setTimeout(r, 20));
    });
  await holdAfterOneFrame();
  const beforeLoss = await page.screenshot();
  await page.evaluate(() => {
    window.smLoseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
    Module.smFrameLimit = -1;
    smLoseContext.loseContext();
  });
  await waitForLine("Web: the graphics context is lost", 10000);
  const framesWhenLost = await page.evaluate(() => Module.smFrames);
  assert.match(await note(page, "graphics"), /^The graphics were lost/);
  await page.screenshot({ path: join(out, "3-context-lost.png") });
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => Module.smFrames), framesWhenLost, "no frame runs without the graphics");
  await page.evaluate(() => {
    Module.smFrameLimit = Module.smFrames + 1;
    smLoseContext.restoreContext();
  });
  await waitForLine("Web: the graphics context is back; the game goes on", 10000);
  await page.waitForFunction(() => Module.smFrames === Module.smFrameLimit, null, { timeout: 20000 });
  assert.equal(await note(page, "graphics"), "");
  const restored = await page.screenshot({ path: join(out, "3-context-restored.png") });
  await page.evaluate(() => (Module.smFrameLimit = -1));
  // The painted stretch of the red quarter by the heel, above the hint (20,000 device pixels).
  const quarter = { x: 720, y: 1170, w: 200, h: 100 };
  const sinceLoss = await changedPixels(page, beforeLoss, restored, quarter);
  const sincePainting = await changedPixels(page, before, restored, quarter);
  assert.ok(sinceLoss < 1000 && sincePainting > 10000,
    `after the restore ${sinceLoss} pixels of the quarter differ from before the loss, ${sincePainting} from the unpainted quarter`);

  // Hiding the page (the phone's home button) writes the data folder back at once. Here the
  // browser's storage is full: the write is tried again, from the second failure the page says
  // progress cannot be saved, and once the storage takes it the data is written after all.
  const writes = await page.evaluate(() => Module.smWrites);
  await page.evaluate(() => {
    window.smPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = () => {
      throw new DOMException("the storage is full", "QuotaExceededError");
    };
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await page.waitForFunction(() => Module.smWriteFailures >= 2 && document.getElementById("note-storage"), null, { timeout: 20000 });
  assert.match(await note(page, "storage"), /^Progress cannot be saved on this device/);
  assert.ok(lines.some((l) => l.startsWith("Web: could not write the saved data to the browser's storage (QuotaExceededError")),
    lines.join("\n"));
  await page.screenshot({ path: join(out, "3-storage-full.png") });
  assert.equal(await page.evaluate(() => Module.smWrites), writes, "nothing counts as written while the storage refuses it");
  await page.evaluate(() => (IDBObjectStore.prototype.put = window.smPut));
  await page.waitForFunction((n) => Module.smWrites > n && !Module.smWriting && Module.smWriteFailures === 0, writes, { timeout: 20000 });
  assert.equal(await note(page, "storage"), "Progress is saved again.");

  // A level played to its end by the autoplay, written back to the browser's storage...
  // The first visit kept this build for play without a network: from here on the browser is
  // offline and every page comes from the service worker's cache.
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open("solemark-" + Module.smBuild);
    return (await cache.keys()).map((r) => new URL(r.url).pathname).sort();
  });
  assert.deepEqual(kept, ["/icon-192.png", "/icon-512.png", "/index.data", "/index.html", "/index.js", "/index.wasm", "/manifest.webmanifest"]);
  await context.setOffline(true);

  // A level played to its end by the autoplay, written back to the browser's storage...
  await open("?seed=3&autoplay");
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the page came from the service worker");
  await waitForLine("Level Finished: ", 300000); // a 2-core machine draws few frames a second
  await page.waitForFunction(() => Module.smWrites > 0 && !Module.smWriting, null, { timeout: 30000 }); // IDBFS under a loaded machine
  const finished = Number(/Level Finished: (\d+)/.exec(lines.find((l) => l.includes("Level Finished: ")))[1]);
  await page.screenshot({ path: join(out, "4-finished-offline.png") });
  await page.waitForTimeout(300);

  // ...is what a second tab goes on with once the first one closes: it waits while the first
  // holds the saved data, then takes over (a reload, still offline) and says so. The next level
  // is the one after the finished one (the autoplay takes the day's reward that a returning
  // player is offered first).
  const next = await openPage(context, "?seed=3&autoplay");
  assert.equal(await next.evaluate(() => Module.smStorage), "readonly");
  await page.close();
  const until = async (what, timeout) => {
    const start = Date.now();
    while (!next.said(what)) {
      assert.ok(Date.now() - start < timeout, `no "${what}" within ${timeout} ms: ${JSON.stringify(next.lines)}`);
      await new Promise((r) => setTimeout(r, 200));
    }
  };
  await until("Web: this tab took over the saved data from the game's other tab", 60000);
  await next.waitForFunction(() => window.Module && Module.smFrames > 0, null, { timeout: 60000 });
  assert.equal(await next.evaluate(() => Module.smStorage), "idb");
  assert.equal(await note(next, "tab"), "The game's other tab has closed: progress made here is kept now.");
  assert.ok(!next.said("No save data is available"), JSON.stringify(next.lines));
  const levelStart = async () => {
    const log = await next.evaluate((f) => FS.readFile(f, { encoding: "utf8" }), eventLog);
    return log.split("\n").filter(Boolean).map((l) => JSON.parse(l)).filter((e) => e.event === "app_event" && e.name === "Level_Started").at(-1);
  };
  next.lines.splice(0, next.lines.findIndex((l) => l.text.startsWith("Web: this tab took over")));
  await until("Level Started", 120000);
  const lastStart = await levelStart();
  assert.equal(Object.values(lastStart.parameters)[0], finished + 1, JSON.stringify(lastStart));
  await next.screenshot({ path: join(out, "5-took-over-offline.png") });
  for (const l of next.lines) levels.set(l.text, l.type);

  // The game's information goes to console.log, what went wrong to console.warn; nothing in a
  // good run is an error.
  assert.equal(levels.get("Level Started"), "log");
  assert.equal(levels.get("No save data is available"), "log");
  assert.equal(levels.get("Web: the game is open in another tab; progress made here is not kept"), "warning");
  const errors = [...levels].filter(([, type]) => type === "error");
  assert.deepEqual(errors, []);

  console.log(`web: first frame ${firstFrameMs.toFixed(0)} ms after navigation; ` +
    `while painting, ${frameMs.meanMs.toFixed(2)} ms of game code a frame, a frame every ` +
    `${frameMs.intervalMs.toFixed(1)} ms (${frameMs.frames} frames)`);
});

// The frames of a first start, from the first frame through the first level (the autoplay
// accepts the notice and paints the tutorial's shoe), at the CPU's own speed and four times
// slower (as a slow phone's): the game's own time in each frame and the time between frames,
// printed for the record (docs/PERFORMANCE.md), not judged. The page is drawn at a pixel ratio
// of 1: SwiftShader rasterises on the same CPU, and a phone's GPU would take that work off it.
// Then the finished painting from the gallery: "Save picture" gives the player a PNG download.
test("the first level's frames, at full and a quarter CPU speed, and a saved picture", async (t) => {
  const figures = (log) => {
    const sorted = [...log].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return { median: at(0.5), p99: at(0.99), worst: sorted.at(-1), over50: log.filter((v) => v > 50).length };
  };
  const describe = (f) => `median ${f.median.toFixed(1)}, 99th ${f.p99.toFixed(1)}, worst ${f.worst.toFixed(1)} ms, ` +
    `${f.over50} over 50 ms`;
  // The slow run first, each alone: the page kept for the gallery would take the CPU from it.
  let played;
  for (const rate of [4, 1]) {
    const context = await browser.newContext({ ...phone, deviceScaleFactor: 1, acceptDownloads: true });
    t.after(() => context.close());
    const page = await context.newPage();
    const lines = [];
    page.on("console", (m) => lines.push(m.text()));
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    await page.goto(url + "?seed=3&autoplay");
    await page.waitForFunction(() => window.Module && Module.smFrames > 0, null, { timeout: 60000 });
    const start = Date.now();
    while (!lines.some((l) => l.startsWith("Level Finished: "))) {
      assert.ok(Date.now() - start < 300000, `no level finished within 300 s:\n${lines.join("\n")}`);
      await page.waitForTimeout(200);
    }
    const log = await page.evaluate(() => ({ ms: [...Module.smFrameLog.ms], at: [...Module.smFrameLog.at] }));
    assert.ok(log.ms.length > 10 && log.ms.length === log.at.length, `a frame log of ${log.ms.length} frames`);
    assert.ok(log.ms.every((v) => Number.isFinite(v) && v >= 0), "every frame's time is a plain number");
    const gaps = log.at.slice(1).map((v, i) => v - log.at[i]);
    assert.ok(gaps.every((v) => Number.isFinite(v) && v >= 0), "the frames come in order");
    const game = figures(log.ms);
    const worst = log.ms.indexOf(game.worst);
    console.log(`web: CPU ${rate === 1 ? "at full speed" : `${rate}x slower`}, first frame to the first level's end, ` +
      `${log.ms.length} frames: game code a frame ${describe(game)} (the worst is frame ${worst + 1}); ` +
      `frame to frame ${describe(figures(gaps))}`);
    const over = log.ms.map((v, i) => (v > 50 ? `${i + 1}: ${v.toFixed(0)}` : null)).filter(Boolean);
    console.log(`web: the frames over 50 ms of game code (frame: ms): ${over.join(", ") || "none"}`);
    if (rate === 1) played = { context, page, lines };
    else await context.close();
  }

  // The autoplay goes on to the day's reward; once that is closed the progress and the painting
  // are written back, and a script in the data folder takes the page from there: open the
  // gallery, the painting, "Save picture".
  const { page, lines } = played;
  const until = async (what, timeout) => {
    const start = Date.now();
    while (!lines.some((l) => l.includes(what))) {
      assert.ok(Date.now() - start < timeout, `no "${what}" within ${timeout} ms:\n${lines.join("\n")}`);
      await page.waitForTimeout(200);
    }
  };
  await until("Autoplay: closes the daily reward", 120000);
  const script = "/data/solemark/save-picture.txt";
  await page.evaluate((f) => {
    FS.writeFile(f, "20 tap ButtonOpenGallery\n70 tap GalleryPainting\n130 tap ButtonSavePicture\n");
    Module.smPersist();
  }, script);
  await page.waitForFunction(() => !Module.smWriting && Module.smWrites > 0, null, { timeout: 20000 });
  lines.length = 0;
  const download = page.waitForEvent("download", { timeout: 120000 });
  await page.goto(url + "?seed=3&script=" + script);
  const file = await download;
  await until("Gallery: saved a picture to ", 10000);
  assert.ok(!lines.some((l) => l.startsWith("Script: no UI element")), lines.join("\n"));
  assert.match(file.suggestedFilename(), /^[\w-]+-1\.png$/);
  // The page keeps no copy in the browser's storage, where the player could never reach it.
  assert.deepEqual(await page.evaluate(() => FS.readdir("/data/solemark/pictures")), [".", ".."]);
  const saved = join(out, "7-saved-picture.png");
  await file.saveAs(saved);
  const png = readFileSync(saved);
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], "a PNG");
  const size = await page.evaluate(async (b64) => {
    const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + b64)).blob());
    return [bitmap.width, bitmap.height];
  }, png.toString("base64"));
  assert.deepEqual(size, [1024, 1024]);
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(out, "7-picture-saved.png") });
  assert.ok(lines.some((l) => /^Gallery: open \([1-9]\d* paintings?\)$/.test(l)), lines.join("\n"));
});

// Storage switched off, or refusing to open: the game plays in memory, says on the page that
// progress cannot be saved and, after a reload, starts over saying the same, never as if
// something had been kept.
test("a browser without storage says progress cannot be saved", async (t) => {
  const cases = [
    ["none", () => Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true })],
    ["refused", () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException("storage is switched off", "SecurityError");
      };
    }],
    ["failing", () => {
      IDBFactory.prototype.open = function () {
        const request = {};
        setTimeout(() => request.onerror?.({ preventDefault() {} }), 10);
        return request;
      };
    }],
  ];
  // One at a time, "none" (looked at and reloaded) last, each closed when done: the frames of
  // another page would slow the next.
  for (const [name, script] of [...cases.slice(1), cases[0]]) {
    const context = await browser.newContext(phone);
    t.after(() => context.close());
    await context.addInitScript(script);
    const page = await openPage(context, "?seed=3");
    assert.equal(await page.evaluate(() => Module.smStorage), "memory", name);
    assert.equal(await note(page, "storage"), "Progress cannot be saved on this device", name);
    assert.ok(page.lines.some((l) => l.type === "warning" && /^Web: .*; progress lasts until the page closes$/.test(l.text)),
      JSON.stringify(page.lines));
    if (name !== "none") {
      await context.close();
      continue;
    }
    await page.waitForTimeout(1000);
    await page.screenshot({ path: join(out, "6-no-storage.png") });
    // The notice is accepted and a level begun; after a reload nothing of it is there, and the
    // page says so again.
    await page.touchscreen.tap(acceptButton.x, acceptButton.y);
    await page.waitForTimeout(1000);
    await page.reopen("?seed=3");
    assert.ok(page.said("No save data is available"), JSON.stringify(page.lines));
    assert.equal(await note(page, "storage"), "Progress cannot be saved on this device");
  }
});

// The bar follows every byte the page loads: with the program held back at half its bytes, the
// bar stands at the share of the bytes that have come. Every file is served as its brotli or
// gzip copy to a browser that takes it.
test("the loading bar follows every byte and the files travel compressed", async (t) => {
  const dir = join(root, "build/web");
  const wasm = readFileSync(join(dir, "index.wasm"));
  const sizes = Object.fromEntries(["index.js", "index.wasm", "index.data"].map((f) => [f, statSync(join(dir, f)).size]));
  const total = sizes["index.js"] + sizes["index.wasm"] + sizes["index.data"];
  const half = Math.floor(wasm.length / 2);
  let release;
  const released = new Promise((r) => (release = r));
  const held = await serve(dir, 0, {
    hold: async (path, req, res, file, headers) => {
      if (path !== "/index.wasm") return false;
      res.writeHead(200, { ...headers, "Content-Length": wasm.length });
      res.write(wasm.subarray(0, half));
      await released;
      res.end(wasm.subarray(half));
      return true;
    },
  });
  t.after(() => held.server.close());
  const context = await browser.newContext(phone);
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(held.url);
  const share = sizes["index.js"] + sizes["index.data"] + half;
  await page.waitForFunction((n) => window.Module && Module.smBytesLoaded >= n, share, { timeout: 30000 });
  await page.waitForTimeout(300);
  const bar = await page.evaluate(() => [Module.smBytesLoaded, Module.smBytesTotal, parseFloat(document.getElementById("fill").style.width)]);
  assert.deepEqual(bar.slice(0, 2), [share, total]);
  assert.ok(Math.abs(bar[2] - (100 * share) / total) < 0.5, `the bar stands at ${bar[2]} %, the bytes at ${(100 * share) / total} %`);
  await page.screenshot({ path: join(out, "0-loading.png") });
  release();
  await page.waitForFunction(() => Module.smFrames > 0, null, { timeout: 60000 });

  // Opened from disk the page cannot load its files, and says how to serve it.
  await page.goto("file://" + join(dir, "index.html"));
  assert.match(await page.evaluate(() => document.getElementById("message").textContent), /run \.\/play --web/);

  const get = (name, encoding) =>
    new Promise((resolve, reject) =>
      httpGet(url + name, { headers: { "Accept-Encoding": encoding } }, (res) => {
        let n = 0;
        res.on("data", (c) => (n += c.length));
        res.on("end", () => resolve({ encoding: res.headers["content-encoding"], bytes: n }));
      }).on("error", reject),
    );
  for (const name of ["index.html", "index.js", "index.wasm", "index.data", "sw.js"]) {
    const plain = statSync(join(dir, name)).size;
    const br = await get(name, "gzip, deflate, br");
    const gz = await get(name, "gzip");
    const none = await get(name, "identity");
    assert.equal(br.encoding, "br", name);
    assert.equal(gz.encoding, "gzip", name);
    assert.equal(none.encoding, undefined, name);
    assert.equal(none.bytes, plain, name);
    assert.ok(br.bytes < gz.bytes && gz.bytes < plain, `${name}: ${plain} bytes, ${gz.bytes} as gzip, ${br.bytes} as brotli`);
  }
});

// Without Web Locks the tabs keep apart by a lease in localStorage: the second tab writes
// nothing until the first closes, then takes over.
test("without Web Locks a second tab waits for the first by a lease", async (t) => {
  const context = await browser.newContext(phone);
  t.after(() => context.close());
  await context.addInitScript(() => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined }));
  const first = await openPage(context, "?seed=3");
  assert.equal(await first.evaluate(() => Module.smStorage), "idb");
  const second = await openPage(context, "?seed=3");
  assert.equal(await second.evaluate(() => Module.smStorage), "readonly");
  await first.close();
  const start = Date.now();
  while (!second.said("Web: this tab took over the saved data")) {
    assert.ok(Date.now() - start < 60000, JSON.stringify(second.lines));
    await second.waitForTimeout(200);
  }
  await second.waitForFunction(() => window.Module && Module.smFrames > 0, null, { timeout: 60000 });
  assert.equal(await second.evaluate(() => Module.smStorage), "idb");
});
