// A phone in headless Chromium: touch emulation with real touch events (several fingers at once through
// the DevTools protocol), the page's own layout answer, and waits that poll the page.
export const phoneLandscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const phonePortrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The game's UI as laid out in its last frame (CSS pixels), or null before the game runs.
export async function layoutOf(page) {
  return page.evaluate(() => (Module.washdayPage ? Module.washdayPage.layout() : null));
}

// The layout once nothing moves (panels slide and pop in): two reads a few frames apart agree.
export async function settledLayout(page, timeoutMs = 20_000) {
  const deadline = Date.now() + timeoutMs;
  const where = (l) => JSON.stringify(l.elements.map((e) => [e.name, Math.round(e.x), Math.round(e.y), Math.round(e.w), Math.round(e.h)]));
  let last = await layoutOf(page);
  while (Date.now() < deadline) {
    await frames(page, 10);
    const now = await layoutOf(page);
    if (where(now) === where(last)) return now;
    last = now;
  }
  return last;
}

const centre = (e) => ({ x: e.x + e.w / 2, y: e.y + e.h / 2 });

// Polls until a control of that name can be touched, and returns it; null when the time is up.
export async function waitForControl(page, name, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const layout = await layoutOf(page).catch(() => null);
    const found = layout && layout.elements.find((e) => e.name === name && e.reachable);
    if (found) return found;
    await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
  }
  return null;
}

// A few animation frames of the page (so the game sees a touch's down and up apart).
export async function frames(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    const tick = () => (--n > 0 ? requestAnimationFrame(tick) : done());
    requestAnimationFrame(tick);
  }), count);
}

// Fingers by id: each call sends the full set of points down now, as a touch screen reports them.
export class Fingers {
  constructor(page, client) {
    this.page = page;
    this.client = client;
    this.points = new Map();
  }
  static async on(page) {
    return new Fingers(page, await page.createCDPSession());
  }
  async send(type) {
    const touchPoints = [...this.points].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
    await this.client.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  async down(id, point) {
    this.points.set(id, point);
    await this.send("touchStart");
  }
  async move(id, point) {
    this.points.set(id, point);
    await this.send("touchMove");
  }
  async up(id) {
    this.points.delete(id);
    await this.send("touchEnd");
  }
  // A tap on the control's centre, a couple of frames long.
  async tap(control) {
    await this.down(99, centre(control));
    await frames(this.page, 2);
    await this.up(99);
    await frames(this.page, 2);
  }
  async tapAt(point) {
    await this.down(99, point);
    await this.up(99);
  }
}

export { centre };

// The page's own fullscreen button against the game's controls and texts: it must cover none of them.
export async function pageButtonFaults(page, layout) {
  // The page moves the button a few times a second, later on a busy machine: a button still over a control
  // or text three seconds after the layout settled is a fault, one on its way out is not.
  const blocking = layout.elements.filter((e) => e.reachable || e.kind === "text");
  let faults = [];
  for (const deadline = Date.now() + 3000; ;) {
    await page.evaluate(() => new Promise((done) => setTimeout(done, 300)));
    const box = await page.$eval("#fullscreen", (b) => (b.hidden ? null : b.getBoundingClientRect().toJSON()));
    if (!box) return [];
    faults = blocking.filter((e) => box.x < e.x + e.w && e.x < box.x + box.width && box.y < e.y + e.h && e.y < box.y + box.height)
      .map((e) => `the fullscreen button covers ${e.name}`);
    if (faults.length === 0 || Date.now() > deadline) return faults;
  }
}

// In CSS pixels: a finger's width, and the room between two controls.
export const kFinger = 48;
export const kGap = 8;

// Every control a finger can reach is a finger wide and high, with a gap to every other one it is not
// part of. Empty when the layout is sound for touch.
export function touchFaults(layout) {
  const faults = [];
  const slack = 0.5;
  const controls = layout.elements.filter((e) => e.reachable && e.kind !== "text" && e.kind !== "image");
  for (const e of controls) {
    if (Math.min(e.w, e.h) < kFinger - slack) faults.push(`${e.name} is ${e.w.toFixed(0)}x${e.h.toFixed(0)}, under a finger`);
  }
  const inside = (a, b) => a.x >= b.x - slack && a.y >= b.y - slack && a.x + a.w <= b.x + b.w + slack &&
    a.y + a.h <= b.y + b.h + slack;
  for (let i = 0; i < controls.length; ++i) {
    for (let j = i + 1; j < controls.length; ++j) {
      const [a, b] = [controls[i], controls[j]];
      if (inside(a, b) || inside(b, a)) continue;
      const gap = Math.max(b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h), a.y - (b.y + b.h));
      if (gap < kGap - slack) faults.push(`${a.name} and ${b.name} are ${gap.toFixed(0)} px apart`);
    }
  }
  return faults;
}

// Where each element lies against the viewport and the others: controls off screen, reachable controls
// overlapping each other, labels sticking out of their control. Empty when the layout is sound.
export function layoutFaults(layout) {
  const faults = [];
  const { w, h } = layout.viewport;
  const slack = 0.5;
  const controls = layout.elements.filter((e) => e.reachable);
  for (const e of controls) {
    if (e.x < -slack || e.y < -slack || e.x + e.w > w + slack || e.y + e.h > h + slack) {
      faults.push(`${e.name} off screen at ${e.x.toFixed(0)},${e.y.toFixed(0)} ${e.w.toFixed(0)}x${e.h.toFixed(0)}`);
    }
  }
  const inside = (a, b) => a.x >= b.x - slack && a.y >= b.y - slack && a.x + a.w <= b.x + b.w + slack &&
    a.y + a.h <= b.y + b.h + slack;
  const overlap = (a, b) => a.x < b.x + b.w - slack && b.x < a.x + a.w - slack && a.y < b.y + b.h - slack &&
    b.y < a.y + a.h - slack;
  for (let i = 0; i < controls.length; ++i) {
    for (let j = i + 1; j < controls.length; ++j) {
      const [a, b] = [controls[i], controls[j]];
      if (overlap(a, b) && !inside(a, b) && !inside(b, a)) faults.push(`${a.name} overlaps ${b.name}`);
    }
  }
  layout.elements.forEach((e) => {
    const parent = layout.elements[e.parent];
    if (e.kind === "text" && parent && parent.reachable && !inside(e, parent)) {
      faults.push(`${e.name} sticks out of ${parent.name}`);
    }
  });
  return faults;
}
