// The phone cases of make test-web: touch only, any screen shape, the page as an app (offline start,
// pause and save when hidden). Each runs in a browser context of its own, so it starts from a fresh
// store unless it says otherwise.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { startServer } from "../serve.mjs";
import { launchBrowser, waitForLine } from "./browser.mjs";
import { centre, Fingers, frames, layoutFaults, layoutOf, pageButtonFaults, phoneLandscape, phonePortrait, settledLayout, touchFaults, waitForControl } from "./phone.mjs";

const kLoadMs = Number(process.env.WASHDAY_PHONE_LOAD_MS ?? 60_000);
const kPlayMs = 240_000;

async function openPhone(context, url, viewport) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const lines = [];
  page.on("console", (m) => lines.push({ type: m.type(), text: m.text() }));
  page.on("pageerror", (e) => lines.push({ type: "pageerror", text: String(e) }));
  // Mouse events reaching the page at all, made up by the browser from a touch or otherwise.
  await page.evaluateOnNewDocument(() => {
    window.washdayMouseEvents = 0;
    for (const type of ["mousedown", "mouseup", "click"]) {
      window.addEventListener(type, (e) => { if (e.target && e.target.id === "canvas") window.washdayMouseEvents++; }, true);
    }
  });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => Module.washdayPage && Module.washdayPage.firstFrame, { timeout: kLoadMs, polling: 100 });
  return { page, lines };
}

const progressOf = (lines) => {
  const values = lines.map((l) => /progress level 0: ([\d.]+)$/.exec(l.text)).filter(Boolean).map((m) => Number(m[1]));
  return values.length ? values[values.length - 1] : null;
};

async function dismissNotice(page, fingers) {
  const ok = await page.$("#notice-ok");
  const shown = await page.$eval("#notice", (n) => !n.hidden);
  if (!shown) return;
  const box = await ok.boundingBox();
  await fingers.tapAt({ x: box.x + box.width / 2, y: box.y + box.height / 2 });
  await page.waitForFunction(() => document.getElementById("notice").hidden, { timeout: 5000 });
}

// Waits for a control, tapping away what a player meets on the way (the day's reward on a later visit).
async function reachControl(page, fingers, name, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const layout = await layoutOf(page);
    const touchable = (n) => layout && layout.elements.find((e) => e.name === n && e.reachable);
    if (touchable(name)) return touchable(name);
    const away = ["DailyRewardPopupOkButton", "CloseDailyRewardButton"].map(touchable).find(Boolean);
    if (away) await fingers.tap(away);
    else await frames(page, 5);
  }
  return null;
}

// Taps each control in turn as a player would: again if the game did not take it (a panel was still
// closing). Says how far it got, one "name:pressed" or "name:not pressed" each.
async function tapThrough(page, fingers, lines, names) {
  const steps = [];
  for (const name of names) {
    let pressed = null;
    for (let attempt = 0; attempt < 3 && !pressed; ++attempt) {
      const control = await reachControl(page, fingers, name, kLoadMs);
      if (!control) break;
      await fingers.tap(control);
      pressed = await waitForLine(lines, (t) => t.endsWith(`press: ${name}`), 3000, page);
    }
    steps.push(`${name}:${pressed ? "pressed" : "not pressed"}`);
    if (!pressed) break;
  }
  return steps;
}

// First start: the name field raises the keyboard input, typing names the player.
async function touchName(context, url, record) {
  const { page } = await openPhone(context, url + "washday.html", phonePortrait);
  const fingers = await Fingers.on(page);
  await dismissNotice(page, fingers);
  const field = await waitForControl(page, "NameField", kLoadMs);
  if (!field) return record("touch name", false, "no name field on the first start");
  await fingers.tap(field);
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
  await page.keyboard.type("Robin");
  await frames(page, 4);
  const typed = (await layoutOf(page)).elements.find((e) => e.name === "NameField");
  const ok = await waitForControl(page, "AvatarOkButton", 5000);
  if (ok) await fingers.tap(ok);
  await frames(page, 4);
  const named = (await layoutOf(page)).elements.some((e) => e.kind === "text" && e.text === "Robin");
  const keyboardGone = await page.evaluate(() => document.activeElement.id !== "keyboard");
  record("touch name", focused === "keyboard" && typed && typed.text === "Robin" && named && keyboardGone,
    `focused=${focused} field=${JSON.stringify(typed && typed.text)} named=${named} keyboardGone=${keyboardGone}`);
  await page.close();
}

// From that save (it has a name): Play, the mode and level 0 by touch, then stick and FIRE together.
async function touchOnly(context, url, record) {
  const { page, lines } = await openPhone(context, url + "washday.html", phoneLandscape);
  const fingers = await Fingers.on(page);
  await dismissNotice(page, fingers);
  const steps = await tapThrough(page, fingers, lines,
    ["PlayButton", "ModeButton0", "ModeSelectButton", "SelectPlayerButton", "LevelButton0", "ObjOkButton", "OkButton"]);
  const stick = await waitForControl(page, "Joystick", kLoadMs);
  const fire = await waitForControl(page, "FireButton", 5000);
  // The yard's own progress bar: what a player watches (the progress lines come from the bot only).
  const bar = async () => {
    const found = (await layoutOf(page)).elements.find((e) => e.name === "ProgressBar0");
    return found ? found.fill : null;
  };
  let before = null, after = null;
  if (stick && fire) {
    before = await bar();
    const c = centre(stick);
    await fingers.down(1, c);
    await fingers.move(1, { x: c.x, y: c.y - stick.h * 0.3 });
    await fingers.down(2, centre(fire));
    const deadline = Date.now() + kPlayMs;
    while (Date.now() < deadline && !((after = await bar()) > before)) await frames(page, 10);
    await fingers.up(2);
    await fingers.up(1);
  }
  const mouse = await page.evaluate(() => window.washdayMouseEvents);
  record("touch only", before !== null && after > before && mouse === 0,
    `${steps.join(" ")} stick=${!!stick} fire=${!!fire} progress ${before} -> ${after} mouseEvents=${mouse} last: ` +
      lines.slice(-6).map((l) => l.text).join(" | "));
  await page.close();
}

// Portrait phone, from a save with a name: the menu and level 0's HUD, read from the game's own layout.
async function portraitLayout(context, url, record, shotDir) {
  const faults = [];
  {
    const { page } = await openPhone(context, url + "washday.html", phonePortrait);
    const fingers = await Fingers.on(page);
    if (!(await reachControl(page, fingers, "PlayButton", kLoadMs))) faults.push("menu: no Play button to touch");
    const menu = await settledLayout(page);
    faults.push(...[...layoutFaults(menu), ...touchFaults(menu), ...(await pageButtonFaults(page, menu))].map((f) => `menu: ${f}`));
    await page.screenshot({ path: join(shotDir, "test-web-portrait-menu.png") });
    await page.close();
  }
  {
    const { page, lines } = await openPhone(context, url + "washday.html?level=0", phonePortrait);
    const fingers = await Fingers.on(page);
    const steps = await tapThrough(page, fingers, lines, ["ObjOkButton", "OkButton"]);
    const fire = await waitForControl(page, "FireButton", kLoadMs);
    const stick = await waitForControl(page, "Joystick", 5000);
    if (!fire || !stick) faults.push(`HUD: no stick or FIRE to touch (${steps.join(" ")})`);
    const hud = await settledLayout(page);
    faults.push(...[...layoutFaults(hud), ...touchFaults(hud), ...(await pageButtonFaults(page, hud))].map((f) => `HUD: ${f}`));
    await page.screenshot({ path: join(shotDir, "test-web-portrait-yard.png") });
    await page.close();
  }
  record("portrait layout", faults.length === 0, faults.join(" | "));
}

// The other shapes a player brings, each from the same save: the HUD (and with `menu`, the main menu)
// laid out soundly, every control a finger wide and apart.
const kShapes = [
  ["landscape phone", phoneLandscape, { menu: true }],
  ["tall phone 9:19.5", { width: 360, height: 780, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, {}],
  ["tablet", { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, { menu: true }],
  ["desktop", { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false }, { menu: true }],
  ["21:9", { width: 1260, height: 540, deviceScaleFactor: 1, isMobile: false, hasTouch: false }, {}],
];

async function everyShape(context, url, record) {
  const faults = [];
  const check = async (shape, viewport, page, layout) => {
    if (layout.viewport.w !== viewport.width || layout.viewport.h !== viewport.height) {
      faults.push(`${shape}: the game sees ${layout.viewport.w}x${layout.viewport.h}`);
    }
    const all = [...layoutFaults(layout), ...touchFaults(layout), ...(await pageButtonFaults(page, layout))];
    faults.push(...all.map((f) => `${shape}: ${f}`));
  };
  for (const [shape, viewport, { menu }] of kShapes) {
    if (menu) {
      const { page } = await openPhone(context, url + "washday.html", viewport);
      const fingers = await Fingers.on(page);
      if (!(await reachControl(page, fingers, "PlayButton", kLoadMs))) faults.push(`${shape} menu: no Play button`);
      await check(`${shape} menu`, viewport, page, await settledLayout(page));
      await page.close();
    }
    const { page, lines } = await openPhone(context, url + "washday.html?level=0", viewport);
    const fingers = await Fingers.on(page);
    if (viewport.hasTouch) await tapThrough(page, fingers, lines, ["ObjOkButton", "OkButton"]);
    await check(shape, viewport, page, await settledLayout(page));
    await page.close();
  }
  record("layout at every screen shape", faults.length === 0, faults.join(" | "));
}

// Mid-level, the phone turns from portrait to landscape: the same level goes on, nothing reloads.
async function rotation(context, url, record, shotDir) {
  const { page, lines } = await openPhone(context, url + "washday.html?level=0&autoplay&steps-per-frame=4", phonePortrait);
  await page.evaluate(() => { window.washdaySameDocument = true; });
  const started = await waitForLine(lines, (t) => /progress level 0: 0\.[0-9]*[1-9]/.test(t), kPlayMs, page);
  const before = progressOf(lines);
  const screens = lines.filter((l) => /\] screen: /.test(l.text)).length;
  await page.setViewport(phoneLandscape);
  const deadline = Date.now() + kPlayMs;
  while (Date.now() < deadline && !(progressOf(lines) > before)) await frames(page, 10);
  const after = progressOf(lines);
  const layout = await layoutOf(page);
  const same = await page.evaluate(() => window.washdaySameDocument === true);
  const screensAfter = lines.filter((l) => /\] screen: /.test(l.text)).length;
  await page.screenshot({ path: join(shotDir, "test-web-rotated-yard.png") });
  const landscape = layout && layout.viewport.w === phoneLandscape.width && layout.viewport.h === phoneLandscape.height;
  record("rotation keeps the level", !!started && same && screensAfter === screens && after > before && landscape,
    `progress ${before} -> ${after} sameDocument=${same} screens ${screens} -> ${screensAfter} viewport=${JSON.stringify(layout && layout.viewport)}`);
  await page.close();
}

// After one visit the game starts with the network gone: the server stopped and the page offline.
async function offlineReload(browser, buildDir, record) {
  const { server, url } = await startServer(buildDir);
  const context = await browser.createBrowserContext();
  try {
    const { page, lines } = await openPhone(context, url + "washday.html", phoneLandscape);
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration || !registration.active) return false;
      const cache = await caches.open("washday");
      return (await cache.keys()).length >= 6;
    }, { timeout: kLoadMs, polling: 200 });
    await waitForLine(lines, (t) => t.endsWith("screen: MainMenu"), kLoadMs, page);
    server.close();
    server.closeAllConnections();
    await page.setOfflineMode(true);
    lines.length = 0;
    await page.reload({ waitUntil: "load" });
    const menu = await waitForLine(lines, (t) => t.endsWith("screen: MainMenu"), kLoadMs, page);
    const bad = lines.filter((l) => l.type === "error" || l.type === "pageerror");
    record("offline reload", !!menu && bad.length === 0,
      `menu=${!!menu} problems=${bad.map((l) => l.text).join(" | ")}`);
    await page.close();
  } finally {
    server.close();
    await context.close();
  }
}

const coinsOf = (lines) => {
  const totals = lines.map((l) => /\] coins: (\d+)$/.exec(l.text)).filter(Boolean);
  return totals.length ? Number(totals[totals.length - 1][1]) : null;
};

// Coins earned, the page hidden (another tab in front), then the browser killed at once: they are kept.
async function hiddenPageKeepsCoins(url, record) {
  const profile = await mkdtemp(join(tmpdir(), "washday-hidden-"));
  let browser = await launchBrowser(profile);
  try {
    const { page, lines } = await openPhone(browser.defaultBrowserContext(), url + "washday.html?autoplay&steps-per-frame=8", phoneLandscape);
    const first = await waitForLine(lines, (t) => /\] coins: \d+$/.test(t), kLoadMs, page);
    const start = coinsOf(lines);
    const earned = await waitForLine(lines, (t, type) => type === "log" && coinsOf([{ text: t }]) > start, kPlayMs, page);
    const synced = await page.evaluate(() => Module.washdayStorage.synced);
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === "hidden", { timeout: 10_000 });
    const coins = coinsOf(lines);
    // The save of the pause has reached IndexedDB and nothing is waiting: the moment to be killed.
    await page.waitForFunction((before) => Module.washdayStorage.synced > before && !Module.washdayStorage.inFlight &&
      !Module.washdayStorage.again, { timeout: kLoadMs, polling: 50 }, synced);
    const framesWhileHidden = await page.evaluate(() => new Promise((done) => {
      const before = Module.washdayPage.framesSeen;
      setTimeout(() => done(Module.washdayPage.framesSeen - before), 500);
    }));
    browser.process().kill("SIGKILL");
    await new Promise((r) => browser.process().once("exit", r));
    browser = await launchBrowser(profile);
    const again = await openPhone(browser.defaultBrowserContext(), url + "washday.html", phoneLandscape);
    // The menu's balance, once it shows the total kept (or the time is up).
    let kept = null;
    const deadline = Date.now() + kLoadMs;
    while (Date.now() < deadline && kept !== coins) {
      const balance = ((await layoutOf(again.page)) ?? { elements: [] }).elements.find((e) => e.name === "MainCoinsText");
      kept = balance && /^\d+$/.test(balance.text) ? Number(balance.text) : null;
      if (kept !== coins) await frames(again.page, 10);
    }
    record("hidden page keeps coins", !!first && !!earned && kept === coins && framesWhileHidden === 0,
      `start=${start} beforeHiding=${coins} afterKill=${kept} framesWhileHidden=${framesWhileHidden} after: ` +
        again.lines.slice(-6).map((l) => l.text).join(" | "));
  } finally {
    await browser.close().catch(() => {});
    await rm(profile, { recursive: true, force: true });
  }
}

// `only`: run just the cases whose names contain it (a quick look while working on one).
export async function phoneCases(browser, url, buildDir, record, only) {
  const guarded = async (name, run) => {
    if (only && !name.includes(only)) return;
    try {
      await run();
    } catch (error) {
      record(name, false, String(error && error.stack ? error.stack : error));
    }
  };
  const named = await browser.createBrowserContext();
  await guarded("touch name", () => touchName(named, url, record));
  await guarded("touch only", () => touchOnly(named, url, record));
  await guarded("portrait layout", () => portraitLayout(named, url, record, buildDir));
  await guarded("rotation keeps the level", () => rotation(named, url, record, buildDir));
  await guarded("layout at every screen shape", () => everyShape(named, url, record));
  await named.close();
  await guarded("offline reload", () => offlineReload(browser, buildDir, record));
  await guarded("hidden page keeps coins", () => hiddenPageKeepsCoins(url, record));
}
