// Starts Debian's Chromium headless through playwright-core, with WebGL 2 drawn by SwiftShader.
"use strict";
const path = require("path");
const os = require("os");

function playwright() {
  const cache = process.env.XDG_CACHE_HOME || path.join(os.homedir(), ".cache");
  return require(path.join(cache, "crowdlight-web", "npm", "node_modules", "playwright-core"));
}

// `extraArgs` are more of Chromium's switches, for a test that wants them.
async function launchBrowser(extraArgs = []) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", ...extraArgs];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return playwright().chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args });
}

module.exports = { launchBrowser };
