// Headless Chromium from Debian, WebGL through ANGLE over Mesa's GL (llvmpipe, the renderer the desktop
// binary gets under Xvfb), driven through puppeteer-core, and a page's console kept as a transcript.
import puppeteer from "puppeteer-core";

export const chromiumPath = process.env.WASHDAY_CHROMIUM ?? "/usr/bin/chromium";

// A fresh profile folder per test run is passed in; the same folder again is a browser restart.
// LP_NUM_THREADS in the environment sets llvmpipe's rasterizer threads, as for the desktop binary.
export async function launchBrowser(profileDir) {
  const args = [
    "--headless",
    // EGL without a display: Mesa's llvmpipe under ANGLE. Chromium lists software GL as blocked for
    // WebGL, hence the blocklist flag; SwiftShader would measure its own read-backs, not the game.
    "--use-gl=angle",
    "--use-angle=gl-egl",
    "--ignore-gpu-blocklist",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--window-size=1280,800",
    `--user-data-dir=${profileDir}`,
  ];
  // Chromium's sandbox cannot start as root; as any other user it stays on.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromiumPath, headless: true, args, defaultViewport: null });
}

// Opens url in a new tab and records every console line (and page error) in order.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  const lines = [];
  page.on("console", (message) => lines.push({ type: message.type(), text: message.text() }));
  page.on("pageerror", (error) => lines.push({ type: "pageerror", text: String(error) }));
  await page.goto(url, { waitUntil: "load" });
  return { page, lines };
}

// Polls until predicate(lines) holds or the time is up; generous limits, never a fixed wait.
export async function waitForLine(lines, predicate, timeoutMs, page) {
  const start = Date.now();
  for (;;) {
    const found = lines.find((line) => predicate(line.text, line.type));
    if (found) return found;
    if (Date.now() - start > timeoutMs) return null;
    await (page ? page.evaluate(() => new Promise((r) => setTimeout(r, 100))) : new Promise((r) => setTimeout(r, 100)));
  }
}

// The WebGL renderer a page gets, as the driver names it ("ANGLE (Mesa/X.org, llvmpipe ...)").
export async function webglRenderer(browser) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(() => {
      const gl = document.createElement("canvas").getContext("webgl2");
      if (!gl) return "no WebGL2";
      const info = gl.getExtension("WEBGL_debug_renderer_info");
      return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
    });
  } finally {
    await page.close();
  }
}
