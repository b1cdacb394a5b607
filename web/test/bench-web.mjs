// make bench-web: the web build's speed against the native one.
//   ratio web/native simulated time headless level 0: the headless autoplay of level 0 as wasm under
//     Node against the native binary, each one run, as their simulated/real time ratios.
//   fps web software 1280x720: animation frames a second of the page in headless Chromium (software
//     GL), the bot spraying in the yard in real time.
// Usage: node web/test/bench-web.mjs BUILD_WEB_DIR NATIVE_BINARY
import { execFileSync } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { startServer } from "../serve.mjs";
import { launchBrowser, openPage, waitForLine, webglRenderer } from "./browser.mjs";

const buildDir = resolve(process.argv[2] ?? "build-web");
const native = resolve(process.argv[3] ?? "build/washday");
const content = resolve(new URL("../../content/game.json", import.meta.url).pathname);
const kMeasureMs = 8000;
// llvmpipe's rasterizer threads for the page's GL, as the figure is defined.
process.env.LP_NUM_THREADS ??= "4";

async function simulatedRatio(command, args) {
  const data = await mkdtemp(join(tmpdir(), "washday-bench-"));
  try {
    const out = execFileSync(command, [...args, "--headless", "--autoplay", "--level", "0", "--data-dir", data,
      "--content", content], { encoding: "utf8", maxBuffer: 64 << 20 });
    const match = /^ratio simulated\/real time: ([\d.]+)$/m.exec(out);
    if (!match) throw new Error(`${command} printed no ratio line`);
    return Number(match[1]);
  } finally {
    await rm(data, { recursive: true, force: true });
  }
}

async function softwareFps() {
  const profile = await mkdtemp(join(tmpdir(), "washday-bench-browser-"));
  const { server, url } = await startServer(buildDir);
  const browser = await launchBrowser(profile);
  try {
    console.log(`WebGL renderer: ${await webglRenderer(browser)}`);
    const { page, lines } = await openPage(browser, url + "washday.html?level=0&autoplay");
    if (!(await waitForLine(lines, (t) => t.endsWith("spray on"), 300_000))) throw new Error("the bot never sprayed");
    return await page.evaluate((ms) => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const tick = (now) => {
        frames++;
        if (now - start < ms) requestAnimationFrame(tick);
        else done(frames / ((now - start) / 1000));
      };
      requestAnimationFrame(tick);
    }), kMeasureMs);
  } finally {
    await browser.close();
    server.close();
    await rm(profile, { recursive: true, force: true });
  }
}

const web = await simulatedRatio(process.execPath, [join(buildDir, "washday_node.js")]);
const nativeRatio = await simulatedRatio(native, []);
console.log(`simulated/real time: web ${web}, native ${nativeRatio}`);
console.log(`ratio web/native simulated time headless level 0: ${(web / nativeRatio).toFixed(2)}`);
console.log(`fps web software 1280x720: ${(await softwareFps()).toFixed(1)}`);
