// make bench-web: the web build's speed against the native one.
//   ratio web/native simulated time headless level 0: the headless autoplay of level 0 as wasm under
//     Node against the native binary, each one run, as their simulated/real time ratios.
//   fps web software 1280x720: animation frames a second of the page in headless Chromium (WebGL on
//     ANGLE over Mesa's llvmpipe, LP_NUM_THREADS=4), the bot spraying in the yard in real time.
//   ratio web/desktop fps 1280x720: that page's frame rate over the desktop binary's (the same game at
//     the same size on the same llvmpipe under Xvfb, both in the low tier that software GL gets), the
//     two measured in turns in this one run.
// Usage: node web/test/bench-web.mjs BUILD_WEB_DIR NATIVE_BINARY
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { startServer } from "../serve.mjs";
import { launchBrowser, openPage, waitForLine, webglRenderer } from "./browser.mjs";

const buildDir = resolve(process.argv[2] ?? "build-web");
const native = resolve(process.argv[3] ?? "build/washday");
const content = resolve(new URL("../../content/game.json", import.meta.url).pathname);
const kMeasureMs = 8000;
const kTurns = 2;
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

async function webFps(browser, url) {
  const { page, lines } = await openPage(browser, url + "washday.html?level=0&autoplay");
  try {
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
    await page.close();
  }
}

// The desktop binary's frames a second in the yard: two runs of level 0 under one Xvfb that differ
// only in how many frames they draw, so start-up and the walk to the car cancel out.
function desktopFps() {
  const data = join(tmpdir(), `washday-bench-desktop-${process.pid}`);
  const short = 240;
  const long = short + Math.round((kMeasureMs / 1000) * 60);
  const run = (frames) => `rm -rf '${data}'; s=$(date +%s.%N); '${native}' --window 1280x720 --level 0 --autoplay ` +
    `--frames ${frames} --data-dir '${data}' --content '${content}' > /dev/null 2>&1; e=$(date +%s.%N); echo "$s $e"`;
  const result = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", "bash", "-c", `${run(short)}; ${run(long)}; rm -rf '${data}'`],
    { encoding: "utf8" });
  const times = result.stdout.trim().split("\n").map((l) => l.split(" ").map(Number));
  if (result.status !== 0 || times.length !== 2) throw new Error(`the desktop runs failed: ${result.stderr}`);
  const [a, b] = times.map(([s, e]) => e - s);
  return (long - short) / (b - a);
}

async function frameRates() {
  const profile = await mkdtemp(join(tmpdir(), "washday-bench-browser-"));
  const { server, url } = await startServer(buildDir);
  const browser = await launchBrowser(profile);
  try {
    console.log(`WebGL renderer: ${await webglRenderer(browser)}`);
    const web = [];
    const desktop = [];
    for (let turn = 0; turn < kTurns; ++turn) {
      web.push(await webFps(browser, url));
      desktop.push(desktopFps());
    }
    console.log(`turns: web ${web.map((f) => f.toFixed(1)).join(", ")}; desktop ${desktop.map((f) => f.toFixed(1)).join(", ")}`);
    const mean = (v) => v.reduce((a, b) => a + b, 0) / v.length;
    return { web: mean(web), desktop: mean(desktop) };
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
const fps = await frameRates();
console.log(`fps web software 1280x720: ${fps.web.toFixed(1)}`);
console.log(`fps desktop software 1280x720: ${fps.desktop.toFixed(1)}`);
console.log(`ratio web/desktop fps 1280x720: ${(fps.web / fps.desktop).toFixed(2)}`);
