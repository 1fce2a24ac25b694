// The second half of scripts/web-icons: cuts the shoe out of the showroom picture (the pixels
// of its cell that differ from the background) and draws it on the accent colour, as
// icon-192.png and icon-512.png (square, the shoe inside the middle 80 % so that a launcher's
// round or squircle mask keeps it whole). Drawn by Chromium's canvas.
// Usage: node web-icons.mjs SHOWROOM_PNG OUT_DIR
import { readFileSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";

const [picture, outDir] = process.argv.slice(2);
const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
const browser = await chromium.launch({ executablePath });
const page = await browser.newPage();
// The "Hero Shoes" cell of the showroom at 2048x2048 (the middle column, fourth row), above
// its name.
const cell = { x: 900, y: 862, w: 280, h: 138 };
const icons = await page.evaluate(
  async ({ png, cell }) => {
    const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
    const src = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    src.drawImage(bitmap, 0, 0);
    const { data } = src.getImageData(cell.x, cell.y, cell.w, cell.h);
    const bg = [data[0], data[1], data[2]];
    let x0 = cell.w, y0 = cell.h, x1 = -1, y1 = -1;
    const alpha = new Uint8ClampedArray(cell.w * cell.h);
    for (let y = 0; y < cell.h; y++)
      for (let x = 0; x < cell.w; x++) {
        const i = (y * cell.w + x) * 4;
        const d = Math.abs(data[i] - bg[0]) + Math.abs(data[i + 1] - bg[1]) + Math.abs(data[i + 2] - bg[2]);
        alpha[y * cell.w + x] = Math.min(255, d * 8);
        if (d > 24) {
          x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
        }
      }
    // The shoe alone: the background's pixels made clear.
    const shoe = new OffscreenCanvas(x1 - x0 + 1, y1 - y0 + 1);
    const sc = shoe.getContext("2d");
    const cut = src.getImageData(cell.x + x0, cell.y + y0, shoe.width, shoe.height);
    for (let y = 0; y < shoe.height; y++)
      for (let x = 0; x < shoe.width; x++) cut.data[(y * shoe.width + x) * 4 + 3] = alpha[(y + y0) * cell.w + x + x0];
    sc.putImageData(cut, 0, 0);
    const out = {};
    for (const size of [192, 512]) {
      const c = new OffscreenCanvas(size, size);
      const g = c.getContext("2d");
      const grad = g.createLinearGradient(0, 0, 0, size);
      grad.addColorStop(0, "#8478f0");
      grad.addColorStop(1, "#5a4bd6");
      g.fillStyle = grad;
      g.fillRect(0, 0, size, size);
      const scale = (size * 0.72) / shoe.width;
      const w = shoe.width * scale, h = shoe.height * scale;
      g.imageSmoothingQuality = "high";
      g.drawImage(shoe, (size - w) / 2, (size - h) / 2 + size * 0.02, w, h);
      const blob = await c.convertToBlob({ type: "image/png" });
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let text = "";
      for (const b of bytes) text += String.fromCharCode(b);
      out[size] = btoa(text);
    }
    return out;
  },
  { png: readFileSync(picture).toString("base64"), cell },
);
for (const [size, png] of Object.entries(icons)) writeFileSync(join(outDir, `icon-${size}.png`), Buffer.from(png, "base64"));
await browser.close();
console.log(`web-icons: wrote icon-192.png and icon-512.png into ${outDir}`);
