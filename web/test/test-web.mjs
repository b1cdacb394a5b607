// make test-web: the web build in headless Chromium against a loopback server. Each case is judged from
// what a player's browser shows: the page's console transcript, its exit line, its screenshots.
// Usage: node web/test/test-web.mjs BUILD_DIR. Writes BUILD_DIR/test-web.json and screenshots beside it.
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { startServer } from "../serve.mjs";
import { launchBrowser, openPage, waitForLine, webglRenderer } from "./browser.mjs";
import { phoneCases } from "./phone-cases.mjs";
import { screenshotStats } from "./screenshot-stats.mjs";

const buildDir = resolve(process.argv[2] ?? "build-web");
// Generous: a loaded 2-core machine draws the software-rendered yard slowly.
const kRunMs = 300_000;
const kLoadMs = 60_000;
// Fixed steps per animation frame: the level's minute of game time takes seconds.
const kSteps = 24;
const autoplayLevel0 = `washday.html?level=0&autoplay&steps-per-frame=${kSteps}`;

const cases = [];
function record(name, passed, detail) {
  cases.push({ name, passed, ...(passed ? {} : { detail }) });
  console.log(`${passed ? "PASS" : "FAIL"} ${name}${passed ? "" : `: ${detail}`}`);
}

function problems(lines) {
  // WebGL reports a draw it refused as GL_INVALID_*, and a texture it cannot sample as a RENDER WARNING.
  return lines.filter((l) => l.type === "error" || l.type === "pageerror" || l.text.includes("GL_INVALID") ||
    l.text.includes("RENDER WARNING"));
}

const exitLine = (text) => /^washday: exit \d+$/.test(text);
const exitCodeOf = (line) => (line ? Number(line.text.split(" ").pop()) : null);

function lastCoins(lines) {
  const totals = lines.map((l) => /\] coins: (\d+)$/.exec(l.text)).filter(Boolean);
  return totals.length ? Number(totals[totals.length - 1][1]) : null;
}

// The copy to IndexedDB the game asked for at its final save has finished, and none is waiting.
async function waitForStorageIdle(page) {
  await page.waitForFunction(
    () => Module.washdayStorage && Module.washdayStorage.synced > 0 && !Module.washdayStorage.inFlight &&
      !Module.washdayStorage.again,
    { timeout: kLoadMs, polling: 100 },
  );
}

// One whole autoplay run of level 0 in a tab: its console lines and exit code.
async function playLevel0(browser, url, onYard) {
  const { page, lines } = await openPage(browser, url + autoplayLevel0);
  if (onYard) {
    const spraying = await waitForLine(lines, (t) => t.endsWith("spray on"), kRunMs);
    if (spraying) await onYard(page);
  }
  const exit = await waitForLine(lines, exitLine, kRunMs);
  if (exit) await waitForStorageIdle(page).catch(() => {});
  return { page, lines, code: exitCodeOf(exit) };
}

async function main() {
  const profile = await mkdtemp(join(tmpdir(), "washday-browser-"));
  const { server, url } = await startServer(buildDir);
  let browser = await launchBrowser(profile);
  try {
    console.log(`WebGL renderer: ${await webglRenderer(browser)}`);
    {
      const { page, lines } = await openPage(browser, url + "washday.html");
      // The splash comes first and lasts its own real time, however fast the page draws: look until the
      // menu is on screen (a picture of many colours), or until the load time is up.
      await page.waitForFunction(() => Module.calledRun === true, { timeout: kLoadMs, polling: 100 });
      const menuShown = (stats) => stats.colors >= 16 && stats.dominantShare < 0.9;
      const deadline = Date.now() + kLoadMs;
      let menu, stats;
      do {
        await page.evaluate(() => new Promise((done) => {
          let left = 20;
          const tick = () => (--left > 0 ? requestAnimationFrame(tick) : done());
          requestAnimationFrame(tick);
        }));
        menu = await page.screenshot({ path: join(buildDir, "test-web-menu.png") });
        stats = await screenshotStats(page, menu);
      } while (!menuShown(stats) && Date.now() < deadline);
      const bad = problems(lines);
      record("menu loads without console errors or GL_INVALID", bad.length === 0,
        bad.map((l) => `${l.type}: ${l.text}`).join(" | "));
      record("menu screenshot is not blank", menuShown(stats), JSON.stringify(stats));
      await page.close();
    }

    let yardStats = null;
    const first = await playLevel0(browser, url, async (page) => {
      // A couple of seconds of spraying, so the water and the half-clean car are in the picture.
      await page.evaluate(() => new Promise((done) => {
        let left = 10;
        const tick = () => (--left > 0 ? requestAnimationFrame(tick) : done());
        requestAnimationFrame(tick);
      }));
      const shot = await page.screenshot({ path: join(buildDir, "test-web-yard.png") });
      yardStats = await screenshotStats(page, shot);
    });
    const complete = first.lines.some((l) => /\] level 0 complete/.test(l.text));
    const firstBad = problems(first.lines);
    record("bot completes level 0 from ?level=0&autoplay", complete && first.code === 0 && firstBad.length === 0,
      `complete=${complete} exit=${first.code} problems=${firstBad.map((l) => l.text).join(" | ")}`);
    record("yard screenshot is not blank", yardStats !== null && yardStats.colors >= 64 && yardStats.dominantShare < 0.8,
      JSON.stringify(yardStats));
    const coins1 = lastCoins(first.lines);
    await first.page.close();

    // Each later run adds the level's reward to what was kept; a store that was lost starts over.
    const second = await playLevel0(browser, url);
    const coins2 = lastCoins(second.lines);
    record("coin total survives a reload", coins1 !== null && coins2 !== null && coins2 > coins1 && second.code === 0,
      `before=${coins1} after=${coins2} exit=${second.code}`);
    await second.page.close();

    await browser.close();
    browser = await launchBrowser(profile);
    const third = await playLevel0(browser, url);
    const coins3 = lastCoins(third.lines);
    record("coin total survives a browser restart (same profile)",
      coins2 !== null && coins3 !== null && coins3 > coins2 && third.code === 0,
      `before=${coins2} after=${coins3} exit=${third.code}`);
    await third.page.close();

    // A shared link must not be able to write over the saves: the page refuses options that name a file,
    // and the next run goes on from the coins kept.
    {
      const store = "/home/web_user/.local/share/washday/prefs.sqlite";
      const hostile = `washday.html?transcript=${encodeURIComponent(store)}&autoplay&level=0&steps-per-frame=${kSteps}`;
      const { page, lines } = await openPage(browser, url + hostile);
      const exit = await waitForLine(lines, exitLine, kLoadMs);
      await page.close();
      const fourth = await playLevel0(browser, url);
      const coins4 = lastCoins(fourth.lines);
      record("hostile address keeps coins",
        exitCodeOf(exit) === 2 && coins3 !== null && coins4 !== null && coins4 > coins3 && fourth.code === 0,
        `hostile exit=${exitCodeOf(exit)} before=${coins3} after=${coins4} exit=${fourth.code}`);
      await fourth.page.close();
    }

    // The address is checked like a command line, with its messages.
    for (const [query, message] of [
      ["?level=99", "--level: 99 is not a level index"],
      ["?level=two", "--level"],
      ["?ads=sometimes", "--ads"],
    ]) {
      const { page, lines } = await openPage(browser, url + "washday.html" + query);
      const exit = await waitForLine(lines, exitLine, kLoadMs);
      const said = lines.some((l) => l.type === "error" && l.text.includes(message) && l.text.endsWith("(see ?help)"));
      const shown = await page.$eval("#problem", (e) => e.textContent);
      record(`address ${query} is refused like the command line`,
        exitCodeOf(exit) === 2 && said && shown.includes(message),
        `exit=${exitCodeOf(exit)} said=${said} shown=${JSON.stringify(shown.slice(0, 200))}`);
      await page.close();
    }

    {
      // The page's help lists what an address may hold, and nothing it refuses.
      const { page, lines } = await openPage(browser, url + "washday.html?help");
      const exit = await waitForLine(lines, exitLine, kLoadMs);
      const help = lines.filter((l) => l.type === "log").map((l) => l.text).join("\n");
      record("?help lists what a page accepts", exitCodeOf(exit) === 0 && help.includes("--level") &&
        help.includes("washday.html?") && !help.includes("--headless"), `exit=${exitCodeOf(exit)} help=${JSON.stringify(help.slice(0, 300))}`);
      await page.close();
    }

    await phoneCases(browser, url, buildDir, record);
  } finally {
    await browser.close().catch(() => {});
    server.close();
    await rm(profile, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (error) {
  record("browser run finished", false, String(error && error.stack ? error.stack : error));
}
await writeFile(join(buildDir, "test-web.json"), JSON.stringify({ cases }, null, 2) + "\n");
const failed = cases.filter((c) => !c.passed).length;
console.log(`test-web: ${cases.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 && cases.length > 0 ? 0 : 1);
