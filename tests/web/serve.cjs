// Serves a build folder on 127.0.0.1 at a free port, for the browser's tests and the page's figures.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

// `gzip` sends every file compressed, as a web server would, so a load reads what a phone downloads;
// `page(name)` may answer a path with HTML of its own instead of a file.
function serve(dir, { gzip = false, page = null } = {}) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const html = page && page(name);
    if (html) { res.writeHead(200, { "Content-Type": "text/html" }); res.end(html); return; }
    const file = path.join(root, path.normalize(name));
    // Nothing outside the folder is served, whatever the address says.
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream" };
    if (gzip) headers["Content-Encoding"] = "gzip";
    res.writeHead(200, headers);
    const stream = fs.createReadStream(file);
    (gzip ? stream.pipe(zlib.createGzip({ level: 9 })) : stream).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

module.exports = { serve };
