// The browser build end to end, in headless Chromium: the bot's first stage leaves the same trace as the
// native game's, a stage is played by touch with its music sounding, the store survives a reload, and a
// running frame is not blank. The page's figures are bench/web/PageBench.cjs's.
//
//   node tests/web/e2e.cjs PAGE_DIR NATIVE_TRACE [SCREENSHOT.png]
//
// PAGE_DIR is build/web; NATIVE_TRACE the native game's trace of
// `--headless --bot --until stages:1 --seed 1`. Exits 0 when every check holds, 1 otherwise.
"use strict";
const fs = require("fs");
const path = require("path");
const { launchBrowser } = require("./browser.cjs");
const { serve } = require("./serve.cjs");

const [pageDir, nativeTracePath, screenshotPath] = process.argv.slice(2);
if (!pageDir || !nativeTracePath) {
  console.error("usage: node tests/web/e2e.cjs PAGE_DIR NATIVE_TRACE [SCREENSHOT.png]");
  process.exit(2);
}


let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

function pageUrl(base, args) {
  return `${base}/index.html?args=${encodeURIComponent(args)}`;
}

async function openPage(context, log) {
  const page = await context.newPage();
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  return page;
}

async function waitForExit(page, timeout) {
  await page.waitForFunction(() => window.crowdlightExitCode !== undefined, null, { timeout, polling: 200 });
  return page.evaluate(() => window.crowdlightExitCode);
}

const readPageFile = (page, name) =>
  page.evaluate((n) => { try { return FS.readFile(n, { encoding: "utf8" }); } catch (e) { return null; } }, name);

// The bot's first stage in the page, headless, against the native trace.
async function botStageMatchesNative(context, base) {
  const log = [];
  const page = await openPage(context, log);
  await page.goto(pageUrl(base, "--headless --bot --until stages:1 --seed 1 --trace /tmp/bot.jsonl --prefs /tmp/bot.sqlite3"));
  const code = await waitForExit(page, 300000);
  check(code === 0, `the bot's stage in the page ends with exit code 0 (got ${code})`);
  const pageLines = (await readPageFile(page, "/tmp/bot.jsonl") || "").split("\n");
  const nativeLines = fs.readFileSync(nativeTracePath, "utf8").split("\n");
  let differs = -1;
  for (let i = 0; i < Math.max(pageLines.length, nativeLines.length); i++) {
    if (pageLines[i] !== nativeLines[i]) { differs = i; break; }
  }
  check(differs < 0 && nativeLines.length > 10,
    differs < 0 ? `the page's trace equals the native one, ${nativeLines.length} lines`
      : `the page's trace differs from the native one at line ${differs + 1}:\n  page:   ${pageLines[differs]}\n  native: ${nativeLines[differs]}`);
  await page.close();
}

// Decodes a PNG in the page and counts its distinct colours on a grid, so a blank frame shows as few.
async function distinctColours(page, png) {
  return page.evaluate(async (b64) => {
    const image = await createImageBitmap(await (await fetch("data:image/png;base64," + b64)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let y = 0; y < image.height; y += 8)
      for (let x = 0; x < image.width; x += 8) {
        const i = (y * image.width + x) * 4;
        seen.add((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3));
      }
    return seen.size;
  }, png.toString("base64"));
}

// A player's page: tap to play, then hold and lift by touch until the stage has a result.
async function touchStageAndReload(context, base) {
  const log = [];
  const page = await openPage(context, log);
  const started = Date.now();
  await page.goto(pageUrl(base, "--trace /tmp/touch.jsonl"));
  await page.waitForFunction(() => window.crowdlightFirstFrame !== undefined, null, { timeout: 120000, polling: 50 });
  const box = await page.locator("#canvas").boundingBox();
  // The window's pixels from the top-left, on a 540x960 portrait screen.
  const at = (x, y) => ({ x: box.x + (x / 540) * box.width, y: box.y + (y / 960) * box.height });
  const cdp = await context.newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
  await page.waitForTimeout(1500);
  const play = at(270, 690);
  await touch("touchStart", play);
  await page.waitForTimeout(80);
  await touch("touchEnd");
  let finished = false;
  const gotIt = at(270, 675);
  for (let round = 0; round < 120 && !finished; round++) {
    // A hint of the tutorial may stand in the way: its button is tapped away like a player would.
    await touch("touchStart", gotIt);
    await page.waitForTimeout(60);
    await touch("touchEnd");
    await page.waitForTimeout(300);
    const hold = at(270 + (round % 3 - 1) * 60, 600);
    await touch("touchStart", hold);
    await touch("touchMove", { x: hold.x + 4, y: hold.y });
    await page.waitForTimeout(1200);
    if (round === 0 && screenshotPath) {
      const png = await page.screenshot({ path: screenshotPath });
      const colours = await distinctColours(page, png);
      check(colours > 40, `a running frame is not blank (${colours} distinct colours on a grid)`);
    }

    await touch("touchEnd");
    await page.waitForTimeout(400);
    const trace = await readPageFile(page, "/tmp/touch.jsonl");
    finished = !!trace && trace.includes("OnStageFinished");
  }
  const trace = (await readPageFile(page, "/tmp/touch.jsonl")) || "";
  check(trace.includes("OnStageStarted"), "the tap on the play button started the stage");
  check(finished, `the stage played by touch has a result (after ${((Date.now() - started) / 1000).toFixed(0)} s)`);
  // The themes play from their renderings once the touch has let the page's audio start: the page
  // says so when a theme's first samples that are not silence reach the browser's audio.
  const themes = log.filter((l) => /Audio: the theme '.*\.mid' sounds/.test(l));
  check(themes.length > 0 && !log.some((l) => /Audio: cannot (decode|play) the (theme|music)/.test(l)),
    `the music sounds in the page (${themes.length ? themes.join("; ") : "no theme said it sounds"})`);
  // What the stage's result wrote last: gold is paid after every stage.
  let gold = null;
  for (const line of trace.split("\n")) {
    if (!line.includes("Gold_Amount")) continue;
    try { const r = JSON.parse(line); if (r.key === "Gold_Amount") gold = r.value; } catch (e) { /* a log line */ }
  }
  check(gold !== null, `the stage wrote the gold balance to the store (${gold})`);
  // The page copies the store to the browser's storage after the write; that copy is awaited.
  await page.waitForTimeout(1000);
  await page.close();

  // The same browser profile, a new page: the store comes back from the browser's storage.
  const again = [];
  const reloaded = await openPage(context, again);
  await reloaded.goto(pageUrl(base, "prefs get Gold_Amount"));
  await reloaded.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
  await reloaded.waitForTimeout(500);
  const printed = again.filter((l) => /^-?\d+$/.test(l.trim())).map((l) => Number(l.trim()));
  check(gold !== null && printed.includes(Number(gold)),
    `after a reload the store still holds Gold_Amount ${gold} (the page printed ${JSON.stringify(printed)})`);
  await reloaded.close();
}

(async () => {
  const server = await serve(pageDir);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true });
    await botStageMatchesNative(context, base);
    await touchStageAndReload(context, base);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures ? `web e2e: ${failures} check(s) failed` : "web e2e: every check passed");
  process.exit(failures ? 1 : 0);
})().catch((e) => { console.error("web e2e:", e.message); process.exit(1); });
