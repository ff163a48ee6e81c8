// The page's figures, measured in headless Chromium (WebGL 2 by SwiftShader) the way a phone's browser
// loads and plays it: what it downloads, how long after navigation its first interactive frame shows,
// and the game's own work per frame while the bot plays in real time. Google Benchmark measures the
// native game; this is the page's counterpart, and prints one figure a line in a fixed format:
//
//   web/<figure>  <value> <unit>  [details]
//
//   node bench/web/PageBench.cjs PAGE_DIR [--loads N] [--seconds S]
//
// PAGE_DIR is build/web (scripts/web). Figures are printed, never judged: the limits they are read
// against live with the people who read them.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { launchBrowser } = require("../../tests/web/browser.cjs");
const { serve } = require("../../tests/web/serve.cjs");

const args = process.argv.slice(2);
const pageDir = args[0];
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i > 0 && i + 1 < args.length ? Number(args[i + 1]) : fallback;
};
const loads = option("--loads", 5);
const seconds = option("--seconds", 20);
if (!pageDir || !fs.existsSync(path.join(pageDir, "index.html")) || !(loads >= 1) || !(seconds >= 1)) {
  console.error("usage: node bench/web/PageBench.cjs PAGE_DIR [--loads N] [--seconds S] (PAGE_DIR from scripts/web)");
  process.exit(2);
}

// What a browser downloads for the page, each file as a server would send it gzipped.
const kPageFiles = ["index.html", "index.js", "index.wasm", "index.data"];


function figure(name, value, unit, details = "") {
  console.log(`web/${name.padEnd(28)} ${String(value).padStart(10)} ${unit}${details ? "  " + details : ""}`);
}

const median = (values) => {
  const s = values.slice().sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

function downloadSize() {
  let raw = 0, gzipped = 0;
  const parts = [];
  for (const name of kPageFiles) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    parts.push(`${name} ${(packed / 1e6).toFixed(2)}`);
  }
  figure("download_gzipped", (gzipped / 1e6).toFixed(2), "MB", `(${parts.join(", ")}; ${(raw / 1e6).toFixed(2)} MB unpacked)`);
}

// A fresh browser profile each time, so nothing comes from the browser's cache.
async function firstFrame(browser, base) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(`${base}/index.html`);
  await page.waitForFunction(() => window.crowdlightFirstFrame !== undefined, null, { timeout: 120000, polling: 20 });
  // Measured by the page from the start of navigation to the frame it showed first.
  const milliseconds = await page.evaluate(() => window.crowdlightFirstFrame);
  await context.close();
  return milliseconds;
}

// The bot plays in real time, drawn every frame; the page keeps the game's own time of each frame.
async function frameWork(browser, base) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(`${base}/index.html?args=${encodeURIComponent("--bot --seed 1")}`);
  await page.waitForFunction(() => window.crowdlightFirstFrame !== undefined, null, { timeout: 120000, polling: 50 });
  // The frames of start-up (the content read, the first stage built) are not the ones a player plays.
  await page.waitForTimeout(2000);
  await page.evaluate(() => { Module.frameTimes.length = 0; });
  await page.waitForTimeout(seconds * 1000);
  const stats = await page.evaluate(() => window.crowdlightFrameStats());
  await context.close();
  return stats;
}

(async () => {
  downloadSize();
  const server = await serve(pageDir, { gzip: true });
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchBrowser();
  try {
    const frames = [];
    for (let i = 0; i < loads; i++) frames.push(await firstFrame(browser, base));
    figure("first_interactive_frame", (median(frames) / 1000).toFixed(2), "s",
      `(median of ${loads} loads; ${frames.map((f) => (f / 1000).toFixed(2)).join(" ")})`);
    const stats = await frameWork(browser, base);
    if (!stats) throw new Error("the page kept no frame times");
    figure("frame_work_mean", stats.mean.toFixed(2), "ms", `(${stats.frames} frames of the bot's play, ${seconds} s)`);
    figure("frame_work_p95", stats.p95.toFixed(2), "ms");
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error("web bench:", e.message); process.exit(1); });
