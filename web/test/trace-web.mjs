// Where a web frame's time goes: records a Chromium trace of the page while the bot sprays in level 0
// (the same page and GL as make bench-web) and prints, for each busy thread, the milliseconds a frame
// its outermost events take, largest first, plus the frames a second over the recording.
// Usage: node web/test/trace-web.mjs BUILD_WEB_DIR [SECONDS] [TRACE_JSON_OUT]
import { readdir, readFile, writeFile, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { startServer } from "../serve.mjs";
import { launchBrowser, openPage, waitForLine, webglRenderer } from "./browser.mjs";

const buildDir = resolve(process.argv[2] ?? "build-web");
const seconds = Number(process.argv[3] ?? 5);
const out = process.argv[4];
process.env.LP_NUM_THREADS ??= "4";

const categories = ["toplevel", "gpu", "gpu.service", "cc", "viz", "blink", "v8", "benchmark", "disabled-by-default-gpu.service", "disabled-by-default-gpu.decoder"];

// Per thread: the time it was busy (outermost events) and each event name's own time (its duration less
// that of the events nested in it), so a task's wrapper does not hide what ran inside it.
function summarise(events) {
  const names = new Map();
  for (const e of events) {
    if (e.ph === "M" && e.name === "thread_name") names.set(`${e.pid}:${e.tid}`, e.args.name);
    if (e.ph === "M" && e.name === "process_name") names.set(`${e.pid}`, e.args.name);
  }
  const byThread = new Map();
  for (const e of events) {
    if (e.ph !== "X" || typeof e.dur !== "number") continue;
    const key = `${e.pid}:${e.tid}`;
    if (!byThread.has(key)) byThread.set(key, []);
    byThread.get(key).push(e);
  }
  const threads = [];
  for (const [key, list] of byThread) {
    list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const own = new Map();
    const stack = [];
    let busy = 0;
    for (const e of list) {
      while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
      const parent = stack[stack.length - 1];
      if (parent) own.set(parent.name, (own.get(parent.name) ?? 0) - e.dur);
      else busy += e.dur;
      own.set(e.name, (own.get(e.name) ?? 0) + e.dur);
      stack.push(e);
    }
    const pid = key.split(":")[0];
    threads.push({ name: `${names.get(pid) ?? pid} / ${names.get(key) ?? key}`, busy, totals: own });
  }
  return threads.sort((a, b) => b.busy - a.busy);
}

// The GPU service's own timing of each command it ran (begin and end pairs), summed by command.
function commands(events) {
  const open = new Map();
  const totals = new Map();
  const list = events.filter((e) => e.cat === "disabled-by-default-gpu.service" && (e.ph === "b" || e.ph === "e"));
  list.sort((a, b) => a.ts - b.ts);
  for (const e of list) {
    const key = `${e.name}/${e.id ?? JSON.stringify(e.id2)}/${e.tid}`;
    if (e.ph === "b") open.set(key, e.ts);
    else if (open.has(key)) {
      const t = totals.get(e.name) ?? { us: 0, count: 0 };
      t.us += e.ts - open.get(key);
      t.count++;
      totals.set(e.name, t);
      open.delete(key);
    }
  }
  return [...totals].sort((a, b) => b[1].us - a[1].us);
}

// CPU seconds so far of each thread name of the browser's GPU process (Linux /proc), or null.
async function gpuProcessCpu(browserPid) {
  for (const pid of await readdir("/proc").catch(() => [])) {
    if (!/^\d+$/.test(pid)) continue;
    const cmdline = await readFile(`/proc/${pid}/cmdline`, "utf8").catch(() => "");
    if (!cmdline.includes("--type=gpu-process") || !cmdline.includes(String(browserPid)) && !cmdline.includes("washday-trace")) continue;
    const byName = new Map();
    for (const tid of await readdir(`/proc/${pid}/task`)) {
      const stat = await readFile(`/proc/${pid}/task/${tid}/stat`, "utf8").catch(() => "");
      const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")")).replace(/-\d+$/, "");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      byName.set(name, (byName.get(name) ?? 0) + (Number(fields[11]) + Number(fields[12])) / 100);
    }
    return byName;
  }
  return null;
}

const profile = await mkdtemp(join(tmpdir(), "washday-trace-browser-"));
const { server, url } = await startServer(buildDir);
const browser = await launchBrowser(profile);
try {
  console.log(`WebGL renderer: ${await webglRenderer(browser)}`);
  const { page, lines } = await openPage(browser, url + "washday.html?level=0&autoplay");
  if (!(await waitForLine(lines, (t) => t.endsWith("spray on"), 300_000))) throw new Error("the bot never sprayed");
  console.log("recording");
  const cpuBefore = await gpuProcessCpu(browser.process().pid);
  await page.tracing.start({ categories });
  const frames = await page.evaluate((ms) => new Promise((done) => {
    let n = 0;
    const start = performance.now();
    const tick = (now) => {
      n++;
      if (now - start < ms) requestAnimationFrame(tick);
      else done(n);
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const cpuAfter = await gpuProcessCpu(browser.process().pid);
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"));
  if (out) await writeFile(out, JSON.stringify(trace));
  const events = trace.traceEvents ?? trace;
  console.log(`frames: ${frames} in ${seconds} s (${(frames / seconds).toFixed(1)} fps)`);
  if (cpuBefore && cpuAfter) {
    const used = [...cpuAfter].map(([name, s]) => [name, s - (cpuBefore.get(name) ?? 0)]).filter(([, s]) => s > 0);
    console.log(`GPU process CPU ms a frame: ${used.sort((a, b) => b[1] - a[1]).map(([n, s]) => `${n} ${(s * 1000 / frames).toFixed(1)}`).join(", ")}`);
  }
  for (const t of summarise(events).slice(0, 3)) {
    console.log(`${t.name}: ${(t.busy / 1000 / frames).toFixed(2)} ms a frame`);
    const top = [...t.totals].sort((a, b) => b[1] - a[1]).slice(0, 8);
    for (const [name, us] of top) console.log(`  ${(us / 1000 / frames).toFixed(2)}  ${name}`);
  }
  console.log("GPU commands, ms and calls a frame:");
  for (const [name, t] of commands(events).slice(0, 10)) {
    console.log(`  ${(t.us / 1000 / frames).toFixed(2)}  ${(t.count / frames).toFixed(1)}  ${name}`);
  }
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
