// The GoogleTest suites of the browser build: those under BUILD_DIR/tests/node run under node on the
// host's files, those under BUILD_DIR/tests/page in a page in headless Chromium (WebGL 2 by SwiftShader).
// Both lanes run side by side. A test named in tests/web/skipped.txt is left out, and said so with its
// reason; every other test runs, and a line of the list that names no test any more fails the run.
//
//   node tests/web/suites.cjs BUILD_DIR [SUITE...]
//
// SUITE names a suite to run alone (test_engine_core); none runs them all. Exits 0 when every suite
// passes, 1 otherwise.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const { launchBrowser } = require("./browser.cjs");
const { serve } = require("./serve.cjs");

const [buildArg, ...only] = process.argv.slice(2);
if (!buildArg) {
  console.error("usage: node tests/web/suites.cjs BUILD_DIR [SUITE...]");
  process.exit(2);
}
const buildDir = path.resolve(buildArg);
// A suite that has not ended after this long has hung; it fails instead of holding the lane.
const kSuiteTimeout = 10 * 60 * 1000;

// Each line of the skip list: a GoogleTest name or pattern, then why the page cannot run it.
function readSkips(file) {
  const skips = [];
  fs.readFileSync(file, "utf8").split("\n").forEach((line, i) => {
    const text = line.trim();
    if (!text || text.startsWith("#")) return;
    const m = text.match(/^(\S+)\s+(.+)$/);
    if (!m) {
      console.error(`${file}:${i + 1}: "${text}" names no reason; write the test, a space and why it is left out`);
      process.exit(2);
    }
    skips.push({ pattern: m[1], reason: m[2] });
  });
  return skips;
}

function suitesIn(dir) {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir).filter((f) => /^test_.*\.js$/.test(f)).map((f) => f.replace(/\.js$/, ""))
    .filter((name) => only.length === 0 || only.includes(name)).sort();
}

const skips = readSkips(path.join(__dirname, "skipped.txt"));
const filter = skips.length ? `--gtest_filter=-${skips.map((s) => s.pattern).join(":")}` : "--gtest_filter=*";
const gtestArgs = [filter, "--gtest_brief=1", "--gtest_color=no"];

// What a suite printed is kept and shown whole only when it failed; a passing one says its summary.
function report(lane, name, code, output, seconds) {
  const passed = code === 0;
  const summary = output.split("\n").filter((l) => /^\[  PASSED  \]|^\[  FAILED  \]|tests? ran/.test(l)).join("; ");
  console.log(`${passed ? "ok  " : "FAIL"} ${lane} ${name} (${seconds.toFixed(0)} s) ${summary}`);
  if (!passed) console.log(output.split("\n").map((l) => "    " + l).join("\n"));
  return passed;
}

// Runs one suite under node with `args`; resolves to its exit code and what it printed.
function runUnderNode(dir, name, args) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [path.join(dir, name + ".js"), ...args], { cwd: dir });
    let output = "";
    child.stdout.on("data", (d) => (output += d));
    child.stderr.on("data", (d) => (output += d));
    const timer = setTimeout(() => { output += "\n(the suite did not end in time)"; child.kill("SIGKILL"); }, kSuiteTimeout);
    child.on("close", (code) => {
      clearTimeout(timer);
      resolve({ code, output });
    });
  });
}

// The names of a suite's tests, from what --gtest_list_tests printed.
function listedTests(output) {
  const names = [];
  let suite = null;
  for (const line of output.split("\n")) {
    const head = line.match(/^(\S+\.)\s*$/);
    const test = line.match(/^  (\S+)/);
    if (head) suite = head[1];
    else if (test && suite) names.push(suite + test[1]);
  }
  return names;
}

// GoogleTest's patterns: * is any text, ? any one character.
const patternMatches = (pattern, name) =>
  new RegExp("^" + pattern.split("").map((c) => (c === "*" ? ".*" : c === "?" ? "." : c.replace(/[.+^${}()|[\]\\/]/g, "\\$&"))).join("") + "$").test(name);

// The page of one suite: its canvas, its arguments from the address, and its exit code kept for the
// driver.
function suitePage(name) {
  return `<!doctype html><html><body><canvas id="canvas" width="540" height="960"></canvas><script>
var Module = { canvas: document.getElementById("canvas"),
  arguments: JSON.parse(new URLSearchParams(location.search).get("args")),
  // The page's display is its canvas, whatever driver a test asks SDL for when it has no display.
  preRun: [() => { ENV.SDL_VIDEODRIVER = "emscripten"; }],
  print: (t) => console.log(t), printErr: (t) => console.log(t),
  onExit: (code) => { window.suiteExit = code; },
  onAbort: (what) => { console.log("aborted: " + what); window.suiteExit = 134; } };
</script><script src="${name}.js"></script></body></html>`;
}


// Runs one suite in a fresh page with `args`; resolves to its exit code and what it printed.
async function runInPage(browser, base, name, args) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  let output = "";
  page.on("console", (m) => (output += m.text() + "\n"));
  page.on("pageerror", (e) => (output += "pageerror: " + e.message + "\n"));
  let code = 1;
  try {
    await page.goto(`${base}/${name}.html?args=${encodeURIComponent(JSON.stringify(args))}`);
    await page.waitForFunction(() => window.suiteExit !== undefined, null, { timeout: kSuiteTimeout, polling: 250 });
    code = await page.evaluate(() => window.suiteExit);
  } catch (e) {
    output += `\n(${e.message.split("\n")[0]})`;
  }
  await context.close();
  return { code, output };
}

// A suite's tests are listed first, so that a skip naming no test any more is found; then it runs.
const used = new Set();
async function runSuite(lane, name, run) {
  const began = Date.now();
  for (const test of listedTests((await run(["--gtest_list_tests"])).output))
    for (const s of skips) if (patternMatches(s.pattern, test)) used.add(s.pattern);
  const { code, output } = await run(gtestArgs);
  return report(lane, name, code, output, (Date.now() - began) / 1000);
}

(async () => {
  const began = Date.now();
  const nodeDir = path.join(buildDir, "tests", "node");
  const pageDir = path.join(buildDir, "tests", "page");
  const nodeSuites = suitesIn(nodeDir);
  const pageSuites = suitesIn(pageDir);
  if (nodeSuites.length + pageSuites.length === 0) {
    console.error(`web suites: none found under ${buildDir}/tests (build them with scripts/web --tests)`);
    process.exit(2);
  }
  for (const s of skips) console.log(`skip ${s.pattern}: ${s.reason}`);
  let failed = 0;
  const nodeLane = (async () => {
    for (const name of nodeSuites)
      if (!(await runSuite("node", name, (args) => runUnderNode(nodeDir, name, args)))) failed++;
  })();
  const pageLane = (async () => {
    if (!pageSuites.length) return;
    const server = await serve(pageDir, { page: (name) => { const m = name.match(/^(test_\w+)\.html$/); return m ? suitePage(m[1]) : null; } });
    // The suites play sound at once, with no touch to let the page's audio start.
    const browser = await launchBrowser(["--autoplay-policy=no-user-gesture-required"]);
    try {
      const base = `http://127.0.0.1:${server.address().port}`;
      for (const name of pageSuites)
        if (!(await runSuite("page", name, (args) => runInPage(browser, base, name, args)))) failed++;
    } finally {
      await browser.close();
      server.close();
    }
  })();
  await Promise.all([nodeLane, pageLane]);
  // A skip that names no test would hide the test that replaced it; with every suite run, it fails.
  const stale = only.length === 0 ? skips.filter((s) => !used.has(s.pattern)) : [];
  for (const s of stale) console.log(`FAIL tests/web/skipped.txt names ${s.pattern}, which no suite has`);
  const total = nodeSuites.length + pageSuites.length;
  console.log(`web suites: ${total - failed} of ${total} passed (${nodeSuites.length} under node, ` +
    `${pageSuites.length} in the page) in ${((Date.now() - began) / 1000).toFixed(0)} s` +
    (stale.length ? `; ${stale.length} skip(s) name no test` : ""));
  process.exit(failed || stale.length ? 1 : 0);
})().catch((e) => { console.error("web suites:", e.message); process.exit(1); });
