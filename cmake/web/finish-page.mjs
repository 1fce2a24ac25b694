// After each link of the page: gives index.html the sizes of the files it loads (for the
// loading bar) and the build's hash, writes the service worker with the list of the build's
// files and their SHA-256, copies the web app manifest and its icons, and writes a brotli and a
// gzip copy beside every file that compresses (what `./play --web` serves by Accept-Encoding).
// Usage: node finish-page.mjs BUILD_DIR PAGE_SOURCE_DIR
import { createHash } from "node:crypto";
import { copyFileSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [out, source] = process.argv.slice(2);
if (!out || !source) {
  console.error("usage: node finish-page.mjs BUILD_DIR PAGE_SOURCE_DIR");
  process.exit(2);
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const loaded = ["index.js", "index.wasm", "index.data"];
const sizes = {};
const hashes = {};
for (const name of loaded) {
  const bytes = readFileSync(join(out, name));
  sizes[name] = bytes.length;
  hashes[name] = sha256(bytes);
}
for (const name of ["manifest.webmanifest", "icon-192.png", "icon-512.png"]) {
  copyFileSync(join(source, name), join(out, name));
  hashes[name] = sha256(readFileSync(join(out, name)));
}

// The build is its files: one hash over theirs (the page's as the linker wrote it) names the
// build everywhere.
const html = readFileSync(join(out, "index.html"), "utf8");
const build = sha256(Object.entries({ ...hashes, "index.html": sha256(html) }).map(([n, h]) => n + " " + h).join("\n")).slice(0, 16);
if (!html.includes("__SM_FILES__") || !html.includes("__SM_BUILD__")) {
  console.error("finish-page: index.html has no __SM_FILES__ or __SM_BUILD__ to fill in");
  process.exit(1);
}
const page = html.replace("__SM_FILES__", JSON.stringify(sizes)).replaceAll("__SM_BUILD__", build);
writeFileSync(join(out, "index.html"), page);
hashes["index.html"] = sha256(Buffer.from(page));

const worker = readFileSync(join(source, "sw.js"), "utf8")
  .replace("__SM_BUILD__", build)
  .replace("__SM_FILES__", JSON.stringify(hashes));
writeFileSync(join(out, "sw.js"), worker);

// Pictures are compressed already; everything else travels as brotli or gzip where the
// browser takes it.
for (const name of ["index.html", "index.js", "index.wasm", "index.data", "sw.js", "manifest.webmanifest"]) {
  const bytes = readFileSync(join(out, name));
  writeFileSync(join(out, name + ".br"), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
  writeFileSync(join(out, name + ".gz"), gzipSync(bytes, { level: 9 }));
}
console.log(`finish-page: build ${build}`);
