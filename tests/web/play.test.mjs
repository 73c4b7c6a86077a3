// The web build played in headless Chromium on a phone-sized touch screen: the settings page's changes
// kept in the browser's storage across a reload; from the splash through the menus by taps into level 0
// of mode 1, driven on the on-screen pedal through its checkpoints to a win, with the progress (the
// points and the level the win opens) kept in the browser's storage across a reload and not shared with
// another profile.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { launch } from "./browser.mjs";
import { describe, findItem, harmlessNote as harmless, inScene, middleOf, openGame, openLevelSelect, serveSite, startLevel, tap, valueBeside, waitFor, waitForStorageWritten } from "./game_page.mjs";

let site;
before(async () => { site = await serveSite(); });
after(() => site?.stop());


// The items right of a label in its row, left to right (a slider's minus, plus and value). Only those
// drawn after it: what lies beneath the label's panel is listed too, before it.
function rowOf(shown, label) {
  const name = findItem(shown, label);
  assert.ok(name, `no "${label}": ${describe(shown)}`);
  const middle = (i) => i.y + i.h / 2;
  return shown.items.slice(shown.items.indexOf(name) + 1)
    .filter((i) => Math.abs(middle(i) - middle(name)) < name.h / 2 && i.x > name.x)
    .sort((a, b) => a.x - b.x);
}

// Taps the middle of an item the probe reported.
const tapItem = (page, shown, item) => {
  const at = middleOf(shown, item);
  return page.touchscreen.tap(at.x, at.y);
};

// The menu's settings page: its music slider (tapped half way along its bar, between its minus and its
// plus), the steering sensitivity (its plus) and the accelerate key (rebound to I on the keyboard).
async function openSettingsPage(page) {
  await tap(page, "Settings");
  await tap(page, "More settings");
  return waitFor(page, "the settings page", (s) => findItem(s, "Steering") && findItem(s, "Gamepad")?.pressable, 30);
}

test("the page loads without a console error and shows the splash, then the menu; what the settings page changes survives a reload", async () => {
  const browser = await launch();
  try {
    const { page, errors } = await openGame(browser, site.url);
    const splash = await waitFor(page, "the splash", (s) => s.sceneName === "Splash", 60);
    assert.equal(splash.scene, 0);
    assert.ok(findItem(splash, "Truck Game"), describe(splash));
    const menu = await inScene(page, "Menu", 60);
    for (const button of ["Play", "Settings", "Quit"]) assert.ok(findItem(menu, button)?.pressable, describe(menu));
    assert.equal(valueBeside(menu, "Mode 1 points"), "0");

    let settings = await openSettingsPage(page);
    const [minus, plus] = rowOf(settings, "Music");
    const bar = { x: minus.x, y: minus.y, w: plus.x + plus.w - minus.x, h: minus.h };
    await tapItem(page, settings, bar);
    settings = await waitFor(page, "the music at half", (s) => rowOf(s, "Music").at(-1)?.text === "50%", 10);
    await tapItem(page, settings, rowOf(settings, "Steering")[1]);
    await waitFor(page, "the steering quickened", (s) => rowOf(s, "Steering").at(-1)?.text === "x1.1", 10);
    await tap(page, "Keys");
    await tap(page, "W");
    await waitFor(page, "the key awaited", (s) => findItem(s, "Press a key"), 10);
    await page.keyboard.press("KeyI");
    await waitFor(page, "accelerate on I", (s) => findItem(s, "I") && !findItem(s, "W"), 10);

    await waitForStorageWritten(page);
    await page.reload();
    await inScene(page, "Menu", 90);
    // The settings file came back from the browser's storage, and the page shows what it says.
    const kept = JSON.parse(await page.evaluate(() => FS.readFile(`${ENV.XDG_CONFIG_HOME}/truckgame/settings.json`, { encoding: "utf8" })));
    assert.equal(kept.keys?.accelerate, "I", JSON.stringify(kept));
    settings = await openSettingsPage(page);
    assert.equal(rowOf(settings, "Music").at(-1)?.text, "50%", describe(settings));
    assert.equal(rowOf(settings, "Effects").at(-1)?.text, "100%", describe(settings));
    assert.equal(rowOf(settings, "Steering").at(-1)?.text, "x1.1", describe(settings));
    assert.deepEqual(errors.filter((e) => !harmless(e)), []);
  } finally {
    await browser.close();
    browser.cleanUp();
  }
});

// Which levels the level select lets the player start.
const openLevels = (shown) => shown.items.filter((i) => /^Level \d$/.test(i.text) && i.pressable).map((i) => i.text);

// Taps from the menu to level 0 of mode 1, then holds the accelerator: the first checkpoint pays its
// points, and the truck, held on the pedal down the straight road, goes on through the police check
// (where the game holds it still) to the finish and wins the level. Returns the levels that were open
// in the level select before.
async function playLevel0ToWin(page) {
  const levelSelect = await openLevelSelect(page);
  const { first: level, ready: shown } = await startLevel(page, "Level 1");
  assert.ok(findItem(level, "0"), `the level's points read 0 first: ${describe(level)}`);
  const pedal = middleOf(shown, findItem(shown, "Accelerator Pedal"));
  await page.touchscreen.touchStart(pedal.x, pedal.y);
  try {
    await waitFor(page, "10 points from the first checkpoint", (s) => s.items.some((i) => i.text === "10"), 420);
    // SwiftShader draws a few pictures a second, each of at most a few fixed steps: the rest of the
    // road takes a few minutes of real time.
    await waitFor(page, "the level won", (s) => s.interstitial || findItem(s, "Level Complete"), 600);
    return openLevels(levelSelect);
  } finally {
    await page.touchscreen.touchEnd();
  }
}

test("taps go through Play, the mode, the showroom and the level select; the pedal drives through the checkpoints to a win; a reload keeps the points and the opened level; another profile starts afresh", async () => {
  const profile = mkdtempSync(path.join(tmpdir(), "truckgame-profile-"));
  const browser = await launch({ profile });
  try {
    const { page, errors } = await openGame(browser, site.url);
    const openBefore = await playLevel0ToWin(page);
    assert.deepEqual(openBefore, ["Level 1"]);
    // Back in the menu after a reload of the page, the points of the three checkpoints stand and the
    // win has opened level 2. The store is written back to the browser's storage after each commit,
    // asynchronously: the reload waits until the write-backs the game has started are done.
    await waitForStorageWritten(page);
    await page.reload();
    // The menu's labels read the store on the menu's first frame, one frame after the scene is there.
    await waitFor(page, "the menu showing the 30 points kept", (s) =>
      s.sceneName === "Menu" && !s.interstitial && valueBeside(s, "Mode 1 points") === "30", 90);
    const levels = await openLevelSelect(page);
    assert.deepEqual(openLevels(levels), ["Level 1", "Level 2"], describe(levels));
    assert.deepEqual(errors.filter((e) => !harmless(e)), []);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
  const stranger = await launch();
  try {
    const { page } = await openGame(stranger, site.url);
    const menu = await inScene(page, "Menu", 90);
    assert.equal(valueBeside(menu, "Mode 1 points"), "0", describe(menu));
  } finally {
    await stranger.close();
    stranger.cleanUp();
  }
});
