// The browser build in headless Chromium as a phone (touch, 390x844 at pixel ratio 3): the first
// frame, the privacy notice of a first start accepted by a tap, the tutorial's level painted by a
// held finger, a level played to its end (autoplay), and the level number kept in the browser's
// storage over reloads.
// Needs build/web (the web preset); SM_WEB_OUT names the folder for the screenshots.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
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
  await open("?seed=3&autoplay");
  await waitForLine("Level Finished: ", 300000); // a 2-core machine draws few frames a second
  await page.waitForFunction(() => Module.smWrites > 0 && !Module.smWriting, null, { timeout: 10000 });
  const finished = Number(/Level Finished: (\d+)/.exec(lines.find((l) => l.includes("Level Finished: ")))[1]);
  await page.screenshot({ path: join(out, "4-finished.png") });
  await page.waitForTimeout(300);

  // ...is there after a reload: the next level is the one after it (the autoplay takes the day's
  // reward that a returning player is offered first).
  await open("?seed=3&autoplay");
  await page.waitForTimeout(500);
  assert.ok(!lines.some((l) => l.includes("No save data is available")), lines.join("\n"));
  await waitForLine("Level Started", 120000);
  const starts = (await events()).filter((e) => e.event === "app_event" && e.name === "Level_Started");
  const lastStart = starts.at(-1);
  assert.equal(Object.values(lastStart.parameters)[0], finished + 1, JSON.stringify(lastStart));
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(out, "5-after-reload.png") });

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
  for (const [name, script] of cases) {
    const context = await browser.newContext(phone);
    t.after(() => context.close());
    await context.addInitScript(script);
    const page = await openPage(context, "?seed=3");
    assert.equal(await page.evaluate(() => Module.smStorage), "memory", name);
    assert.equal(await note(page, "storage"), "Progress cannot be saved on this device", name);
    assert.ok(page.lines.some((l) => l.type === "warning" && /^Web: .*; progress lasts until the page closes$/.test(l.text)),
      JSON.stringify(page.lines));
    if (name !== "none") continue;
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
