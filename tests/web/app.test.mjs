// The web folder as an installed phone app: the manifest and icons pass Chromium's installability
// check, the service worker keeps the files of one version so that the game starts and plays with no
// network, a new version served later is fetched in the background but taken only at the next start
// (never under a running level), the old version's files are then gone and the progress stays; a
// host that serves no worker still plays the game, and a page opened as a file says why it cannot.
//
// One browser and one profile for the whole story, so the steps below run in order, each on what the
// one before left. A phone-sized landscape touch screen, at one device pixel to a CSS pixel, so that
// SwiftShader draws the level fast enough to drive it in seconds.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, test } from "node:test";
import { launch } from "./browser.mjs";
import {
  describe, findItem, harmlessNote as harmless, inScene, middleOf, openGame, openLevelSelect, serveSite, siteDir, sleep, sourceDir, startLevel,
  valueBeside, waitFor, waitForStorageWritten,
} from "./game_page.mjs";

const viewport = { width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };
const worker = "service_worker.js";


const versionOf = (folder) => /const VERSION = "([0-9a-f]+)";/.exec(readFileSync(path.join(folder, worker), "utf8"))[1];

// The worker written again over a folder, as the build writes it.
function writeWorker(folder) {
  execFileSync("cmake", [`-DSITE=${folder}`, `-DTEMPLATE=${path.join(sourceDir, "web/service_worker.js.in")}`,
    "-P", path.join(sourceDir, "web/write_service_worker.cmake")], { stdio: "pipe" });
}

// What the page's service worker and caches hold now.
const offlineState = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return {
    scope: registration?.scope,
    active: registration?.active?.state ?? null,
    waiting: registration?.waiting?.state ?? null,
    installing: registration?.installing?.state ?? null,
    controlled: Boolean(navigator.serviceWorker.controller),
    caches: await caches.keys(),
  };
});

let folder, served, site, browser, page, errors, navigations = 0;
const tmp = mkdtempSync(path.join(tmpdir(), "truckgame-app-"));

before(async () => {
  // The host's folder: a copy of the built one, so that a second version can be put in its place.
  served = path.join(tmp, "host");
  cpSync(siteDir, served, { recursive: true });
  site = await serveSite({ folder: served });
  browser = await launch();
  ({ page, errors } = await openGame(browser, site.url, viewport));
  page.on("framenavigated", (frame) => { if (frame === page.mainFrame()) navigations += 1; });
});

after(async () => {
  await browser?.close();
  browser?.cleanUp();
  await site?.stop();
  rmSync(tmp, { recursive: true, force: true });
});

test("the first visit: the manifest passes Chromium's installability check, its icons load at their sizes, the splash has its colours, and the service worker is active with the version's files", async () => {
  // The splash's own colour, where its title card has no text, against the manifest's colours.
  await waitFor(page, "the splash", (s) => s.sceneName === "Splash", 60);
  const shot = await page.screenshot({ clip: { x: viewport.width / 2, y: 8, width: 1, height: 1 }, encoding: "base64" });
  await inScene(page, "Menu", 90);

  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const { errors: manifestErrors, data } = await cdp.send("Page.getAppManifest");
  assert.deepEqual(manifestErrors, []);
  const manifest = JSON.parse(data);
  for (const [field, value] of Object.entries({ display: "fullscreen", orientation: "landscape", start_url: "./", scope: "./" }))
    assert.equal(manifest[field], value, field);
  assert.equal(manifest.background_color, manifest.theme_color);

  const looks = await page.evaluate(async (shotBase64, icons) => {
    const pixels = async (blob) => {
      const image = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0);
      return { width: image.width, height: image.height, data: g.getImageData(0, 0, image.width, image.height).data };
    };
    const splash = (await pixels(await (await fetch("data:image/png;base64," + shotBase64)).blob())).data;
    const seen = [];
    for (const icon of icons) {
      const response = await fetch(icon.src);
      const { width, height, data } = await pixels(await response.blob());
      // A phone cuts a maskable icon to its own outline, which keeps the middle circle of 0.4 of
      // the size: the square must be filled to its edges, and no truck outline lie outside it.
      let seeThrough = 0, inkOutside = 0;
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          const i = (y * width + x) * 4;
          if (data[i + 3] < 255) seeThrough++;
          const outside = Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width;
          if (outside && data[i] < 60 && data[i + 1] < 60 && data[i + 2] < 60) inkOutside++;
        }
      }
      seen.push({ ...icon, status: response.status, contentType: response.headers.get("content-type"), width, height, seeThrough, inkOutside });
    }
    return { splash: Array.from(splash.slice(0, 3)), icons: seen };
  }, shot, manifest.icons);

  const colour = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(manifest.background_color).slice(1).map((h) => parseInt(h, 16));
  assert.ok(colour.every((c, i) => Math.abs(c - looks.splash[i]) <= 4),
    `the splash is drawn in rgb(${looks.splash}), the manifest's colours are ${manifest.background_color}`);

  const purposes = new Set(looks.icons.map((i) => `${i.sizes} ${i.purpose}`));
  for (const wanted of ["192x192 any", "512x512 any", "512x512 maskable"]) assert.ok(purposes.has(wanted), `no ${wanted} icon`);
  for (const icon of looks.icons) {
    assert.equal(icon.status, 200, icon.src);
    assert.equal(icon.contentType, "image/png", icon.src);
    assert.equal(`${icon.width}x${icon.height}`, icon.sizes, icon.src);
    if (icon.purpose === "maskable") assert.deepEqual([icon.seeThrough, icon.inkOutside], [0, 0], `${icon.src}: see-through pixels, truck outside the safe circle`);
  }

  // The worker, registered once the game's files were in, has kept every file of this version.
  await page.evaluate(() => Promise.race([navigator.serviceWorker.ready,
    new Promise((_, reject) => setTimeout(() => reject(new Error("no active service worker after 60 s")), 60000))]));
  const state = await offlineState(page);
  assert.equal(state.active, "activated");
  assert.equal(state.scope, site.url);
  assert.deepEqual(state.caches, [`truckgame ${site.url} ${versionOf(served)}`]);
  const kept = await page.evaluate(async (cacheName) => (await (await caches.open(cacheName)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort(), state.caches[0]);
  const listed = [...readFileSync(path.join(served, worker), "utf8").matchAll(/^ {2}\["([^"]+)", "[0-9a-f]{64}"\]/gm)].map((m) => m[1]).sort();
  for (const file of ["index.html", "page.js", "offline.js", "truckgame.js", "truckgame.wasm", "truckgame.data", "manifest.webmanifest", "icon-512.png"])
    assert.ok(listed.includes(file), `${worker} does not list ${file}`);
  assert.deepEqual(kept, listed);
  assert.deepEqual(errors.filter((e) => !harmless(e)), []);
});

// Level 0 of mode 1 driven on the accelerator until `wanted` is shown; the pedal is let go after.
async function drive(page, ready, what, wanted, seconds) {
  const pedal = middleOf(ready, findItem(ready, "Accelerator Pedal"), viewport);
  await page.touchscreen.touchStart(pedal.x, pedal.y);
  try {
    return await waitFor(page, what, wanted, seconds);
  } finally {
    await page.touchscreen.touchEnd();
  }
}

let level;
test("with the host gone and the network cut, a reload starts the game from the kept files, and level 0 of mode 1 is entered and driven through its first checkpoint", async () => {
  await site.stop();
  await page.setOfflineMode(true);
  await page.reload();
  await inScene(page, "Menu", 90);
  assert.equal((await offlineState(page)).controlled, true);
  await openLevelSelect(page, "Mode 1", viewport);
  ({ ready: level } = await startLevel(page, "Level 1", viewport));
  level = await drive(page, level, "10 points from the first checkpoint", (s) => findItem(s, "10"), 240);
  assert.deepEqual(errors.filter((e) => !harmless(e)), []);
});

test("a new version served in the middle of the level is fetched, but the level goes on, on the version it started with", async () => {
  // The second version: the same build with a changed page, its worker written again as the build does.
  const before = versionOf(served);
  const html = path.join(served, "index.html");
  writeFileSync(html, readFileSync(html, "utf8").replace("</head>", '  <meta name="truckgame-test-build" content="second">\n</head>'));
  writeWorker(served);
  const second = versionOf(served);
  assert.notEqual(second, before);
  // Written again over the same files, the worker keeps its version.
  writeWorker(served);
  assert.equal(versionOf(served), second);

  site = await serveSite({ folder: served, port: new URL(site.url).port });
  await page.setOfflineMode(false);
  const navigationsBefore = navigations;
  // The browser's own look for a new worker (at a navigation, or a day later), asked for now.
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  const until = Date.now() + 60000;
  let state = await offlineState(page);
  while (state.waiting !== "installed" && Date.now() < until) {
    await sleep(200);
    state = await offlineState(page);
  }
  assert.equal(state.waiting, "installed", `the new version is not waiting: ${JSON.stringify(state)}`);
  assert.deepEqual([...state.caches].sort(), [`truckgame ${site.url} ${before}`, `truckgame ${site.url} ${second}`].sort());

  // The level plays on through its next checkpoint, on the page and the files it started with.
  await drive(page, level, "20 points from the second checkpoint", (s) => findItem(s, "20"), 240);
  assert.equal(navigations, navigationsBefore, "the page was loaded again in the middle of the level");
  assert.equal(await page.$('meta[name="truckgame-test-build"]'), null);
  state = await offlineState(page);
  assert.deepEqual([state.active, state.waiting], ["activated", "installed"]);
  await waitForStorageWritten(page);
});

test("the next start takes the new version, removes the old version's files and keeps the points won before", async () => {
  await page.reload();
  const menu = await waitFor(page, "the menu showing the 20 points kept", (s) =>
    s.sceneName === "Menu" && !s.interstitial && valueBeside(s, "Mode 1 points") === "20", 90);
  assert.ok(menu, describe(menu));
  assert.notEqual(await page.$('meta[name="truckgame-test-build"]'), null, "the page is not the new version's");
  const state = await offlineState(page);
  assert.deepEqual([state.active, state.waiting, state.controlled], ["activated", null, true]);
  assert.deepEqual(state.caches, [`truckgame ${site.url} ${versionOf(served)}`]);
  assert.deepEqual(errors.filter((e) => !harmless(e)), []);
});

test("a host that serves no service worker still plays the game, and says in the log only that it is not kept for offline play", async () => {
  const plain = path.join(tmp, "plain");
  cpSync(siteDir, plain, { recursive: true });
  rmSync(path.join(plain, worker));
  const host = await serveSite({ folder: plain });
  try {
    const opened = await openGame(browser, host.url, viewport);
    await inScene(opened.page, "Menu", 90);
    const said = (l) => /^truckgame: the game is not kept for offline play here/.test(l);
    const until = Date.now() + 30000;
    while (!opened.logs.some(said) && Date.now() < until) await sleep(200);
    assert.ok(opened.logs.some(said), opened.logs.join("\n"));
    assert.equal(await opened.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r ?? null)), null);
    // The worker's missing file is the only thing the browser notes.
    assert.deepEqual(opened.errors.filter((e) => !harmless(e) && !/404/.test(e)), []);
    await opened.page.close();
  } finally {
    await host.stop();
  }
});

test("a page opened from a file, which the browser lets load none of the game's files, says so in words", async () => {
  const opened = await openGame(browser, pathToFileURL(path.join(siteDir, "index.html")).href, viewport);
  try {
    await opened.page.waitForSelector("#message:not([hidden])", { timeout: 30000 });
    assert.match(await opened.page.$eval("#message-text", (e) => e.textContent), /cannot load its files into a page opened from a file/);
    // No service worker for a file: only said in the log.
    assert.ok(opened.logs.some((l) => /^truckgame: /.test(l)), opened.logs.join("\n"));
  } finally {
    await opened.page.close();
  }
});
