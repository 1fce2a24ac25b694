// A static server for the page in build/web: each file as its brotli or gzip copy where the
// build wrote one and the browser takes it (Accept-Encoding), else as it is. On this machine's
// own address only, or with lan on every interface (a phone on the same network).
// As a program: `node serve.mjs DIR [PORT] [--lan]` serves until stopped and prints the
// address; a port in use is one line and exit code 2.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { networkInterfaces } from "node:os";
import { extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// The encodings the request accepts, best first, of those the build writes.
function encodings(header) {
  const accepted = new Map();
  for (const part of String(header ?? "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.find((p) => p.trim().startsWith("q="));
    accepted.set(name, q ? Number(q.trim().slice(2)) : 1);
  }
  return [["br", ".br"], ["gzip", ".gz"]].filter(([name]) => (accepted.get(name) ?? accepted.get("*") ?? 0) > 0);
}

// options.hold(path, req, res, file, headers) may answer a request itself and return true
// (tests that hold a file back).
export function serve(dir, port = 0, { lan = false, hold } = {}) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    const file = join(dir, path === "/" ? "index.html" : path);
    const headers = { "Content-Type": types[extname(file)] ?? "application/octet-stream", "Cache-Control": "no-cache", Vary: "Accept-Encoding" };
    if (hold && (await hold(path, req, res, file, headers))) return;
    for (const [name, suffix] of encodings(req.headers["accept-encoding"])) {
      try {
        const body = await readFile(file + suffix);
        res.writeHead(200, { ...headers, "Content-Encoding": name, "Content-Length": body.length });
        return res.end(body);
      } catch {
        // no copy in this encoding
      }
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, { ...headers, "Content-Length": body.length });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, lan ? "0.0.0.0" : "127.0.0.1", () =>
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }),
    );
  });
}

// The addresses a phone on the same network can open.
function lanAddresses() {
  return Object.values(networkInterfaces())
    .flat()
    .filter((a) => a && a.family === "IPv4" && !a.internal)
    .map((a) => a.address);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const lan = args.includes("--lan");
  const [dir = ".", portText = "8080"] = args.filter((a) => a !== "--lan");
  const port = Number(portText);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve: the port must be a number from 0 to 65535, not "${portText}"`);
    process.exit(2);
  }
  try {
    const { server, url } = await serve(dir, port, { lan });
    const at = server.address().port;
    console.log(`Solemark is served at ${url} (Ctrl+C stops)`);
    if (lan) {
      const addresses = lanAddresses();
      if (addresses.length === 0) console.log("No network address found: this machine is on no network.");
      for (const a of addresses) console.log(`On a phone on the same network, open http://${a}:${at}/`);
      console.log("(There the page plays but is not kept for play without a network: browsers allow that only on https.)");
    }
  } catch (e) {
    if (e.code === "EADDRINUSE") console.error(`serve: port ${port} is in use; set SM_WEB_PORT to another port`);
    else console.error(`serve: cannot listen on port ${port}: ${e.message}`);
    process.exit(2);
  }
}
