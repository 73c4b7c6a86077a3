// The web page's other promises: it draws what the desktop build draws, its links open a tab of their
// own, and a browser without WebGL2 is told so in words.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { launch } from "./browser.mjs";
import { closeInterstitial, describe, findItem, inScene, openGame, serveSite, sleep, sourceDir, tap, waitFor } from "./game_page.mjs";

let site;
before(async () => { site = await serveSite(); });
after(() => site?.stop());

const desktop = process.env.TRUCKGAME_DESKTOP ?? path.join(sourceDir, "build/release/app/truckgame");

// Mean difference of two pictures of one size, per colour channel, 0 to 255; computed by the
// browser, which decodes both PNG files.
async function meanDifference(browser, pngA, pngB) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b) => {
      const load = async (base64) => createImageBitmap(await (await fetch("data:image/png;base64," + base64)).blob());
      const [ia, ib] = [await load(a), await load(b)];
      if (ia.width !== ib.width || ia.height !== ib.height) return { size: [ia.width, ia.height, ib.width, ib.height] };
      const pixels = (image) => {
        const c = new OffscreenCanvas(image.width, image.height);
        const g = c.getContext("2d");
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height).data;
      };
      const [pa, pb] = [pixels(ia), pixels(ib)];
      let sum = 0;
      for (let i = 0; i < pa.length; i += 4)
        sum += Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
      return { mean: sum / (pa.length / 4 * 3), width: ia.width, height: ia.height };
    }, pngA.toString("base64"), pngB.toString("base64"));
  } finally {
    await page.close();
  }
}

// The desktop build's picture of a scene, in its 1280 x 720 window on a virtual display.
function desktopScreenshot(scene, file) {
  execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", desktop, "--screenshot", file, "--scene", String(scene)],
    { stdio: "pipe", timeout: 120000 });
  return readFileSync(file);
}

test("the menu in the browser looks as the desktop build draws it", { skip: !existsSync(desktop) && `no desktop build at ${desktop}` }, async (t) => {
  const folder = mkdtempSync(path.join(tmpdir(), "truckgame-shots-"));
  const browser = await launch();
  try {
    const expected = desktopScreenshot(1, path.join(folder, "menu-desktop.png"));
    const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };
    const { page } = await openGame(browser, site.url, viewport);
    await inScene(page, "Menu", 90);
    await sleep(3000);  // the menu's own entrance settles, as the desktop picture's frames let it
    const shot = await page.screenshot({ path: path.join(folder, "menu-web.png") });
    const compared = await meanDifference(browser, shot, expected);
    assert.equal(compared.size, undefined, `pictures of different sizes: ${compared.size}`);
    t.diagnostic(`mean colour difference from the desktop's menu: ${compared.mean.toFixed(2)} of 255`);
    assert.ok(compared.mean < 12, `mean colour difference ${compared.mean.toFixed(2)} of 255 (pictures in ${folder})`);
  } finally {
    await browser.close();
    browser.cleanUp();
    if (!process.env.TRUCKGAME_KEEP_SHOTS) rmSync(folder, { recursive: true, force: true });
  }
});

// Level 0 of mode 1 with its instructions up, reached by taps in the browser and by the scene's index
// on the desktop: the truck stands at the start either way (the engine is off until the player
// starts it), so the pictures differ only in what the clock has counted down by then. One picture as
// soon as the level is drawn, one after as many pictures as the desktop draws before its own (120):
// the browser's quality ladder steps to other picture sizes meanwhile, and at some sizes a rasteriser
// without a GPU once drew the ground over the road.
test("level 0 in the browser looks as the desktop build draws it", { skip: !existsSync(desktop) && `no desktop build at ${desktop}` }, async (t) => {
  const folder = mkdtempSync(path.join(tmpdir(), "truckgame-shots-"));
  const browser = await launch();
  try {
    const expected = desktopScreenshot(2, path.join(folder, "level-desktop.png"));
    const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };
    const { page } = await openGame(browser, site.url, viewport);
    await inScene(page, "Menu", 90);
    for (const label of ["Play", "Mode 1", "Select", "Level 1"]) await tap(page, label, viewport);
    // The loading screen's interstitial card first, closed as a player would.
    for (;;) {
      const s = await waitFor(page, "level 0 with its instructions", (x) => x.interstitial ||
        (x.sceneName === "Levels1" && findItem(x, "Skip")?.pressable), 120);
      if (!s.interstitial) break;
      await closeInterstitial(page, viewport);
    }
    const pictures = () => page.evaluate(() => Number(/pictures (\d+)/.exec(UTF8ToString(Module._truckgame_play_timing()))[1]));
    const from = await pictures();
    // Both pictures taken before either is compared: the comparison opens a page of its own, and the
    // game pauses when its page is no longer the one shown.
    const shots = [];
    for (const [count, name] of [[2, "level-web-first.png"], [120, "level-web.png"]]) {
      const until = Date.now() + 120000;
      while ((await pictures()) < from + count && Date.now() < until) await sleep(100);
      shots.push({ count, shot: await page.screenshot({ path: path.join(folder, name) }) });
    }
    for (const { count, shot } of shots) {
      const compared = await meanDifference(browser, shot, expected);
      assert.equal(compared.size, undefined, `pictures of different sizes: ${compared.size}`);
      t.diagnostic(`mean colour difference from the desktop's level 0 after ${count} pictures: ${compared.mean.toFixed(2)} of 255`);
      // A missing road alone makes about 9.
      assert.ok(compared.mean < 6, `after ${count} pictures: mean colour difference ${compared.mean.toFixed(2)} of 255 (pictures in ${folder})`);
    }
  } finally {
    await browser.close();
    browser.cleanUp();
    if (!process.env.TRUCKGAME_KEEP_SHOTS) rmSync(folder, { recursive: true, force: true });
  }
});

test("a link button opens one new tab at the configured address and leaves the game as it was", async () => {
  const browser = await launch();
  try {
    const { page, errors } = await openGame(browser, site.url);
    await inScene(page, "Menu", 90);
    const opened = new Promise((resolve) => browser.once("targetcreated", resolve));
    const before = (await browser.pages()).length;
    await tap(page, "Privacy");
    const target = await Promise.race([opened, sleep(15000).then(() => null)]);
    assert.ok(target, "no tab opened");
    assert.equal(target.type(), "page");
    assert.equal(target.url(), "https://truckgame.example/privacy");
    // The new tab has no hold on the game's page (noopener), and the game's page stays the game.
    const tab = await target.page();
    assert.equal(await tab.evaluate(() => window.opener), null);
    await sleep(1000);
    assert.equal((await browser.pages()).length, before + 1);
    assert.equal(page.url(), site.url);
    const shown = await inScene(page, "Menu", 10);
    assert.ok(shown, describe(shown));
    assert.deepEqual(errors.filter((e) => !/ScriptProcessorNode/.test(e)), []);
  } finally {
    await browser.close();
    browser.cleanUp();
  }
});

test("a browser without WebGL2 is told in plain words that it cannot run the game", async () => {
  const browser = await launch({ extraArgs: ["--disable-webgl", "--disable-3d-apis"] });
  try {
    const { page } = await openGame(browser, site.url);
    await page.waitForSelector("#message:not([hidden])", { timeout: 30000 });
    const text = await page.$eval("#message-text", (e) => e.textContent);
    assert.match(text, /cannot run Truck Game: it has no WebGL2/);
    assert.equal(await page.$eval("#canvas", (c) => c.hidden), true);
    // The game itself was never loaded.
    assert.equal(await page.evaluate(() => typeof window.Module?._truckgame_probe), "undefined");
  } finally {
    await browser.close();
    browser.cleanUp();
  }
});

test("Quit leaves a page that says the game can be closed, whose button starts it again at the splash", async () => {
  const browser = await launch();
  try {
    const { page, errors } = await openGame(browser, site.url);
    await inScene(page, "Menu", 90);
    await tap(page, "Quit");
    await tap(page, "Yes");
    await page.waitForSelector("#message:not([hidden])", { timeout: 30000 });
    assert.equal(await page.$eval("#message-text", (e) => e.textContent), "The game has ended. You can close this page.");
    await page.click("#message-button");
    await waitFor(page, "the splash again", (s) => s.sceneName === "Splash", 60);
    assert.deepEqual(errors.filter((e) => !/ScriptProcessorNode/.test(e)), []);
  } finally {
    await browser.close();
    browser.cleanUp();
  }
});
