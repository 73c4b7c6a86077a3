// The game's phone habits in headless Chromium, on one page load (a level takes a while to reach under
// SwiftShader): the safe-area insets the protocol emulates move the corner buttons inward; the phone's
// tilt, emulated through the protocol, is offered once at the first level start and then steers the
// truck left and right from the neutral angle taken at the start, with a dead zone; a page hidden in the
// middle of the level comes back paused with the countdown where it was; portrait shows the card over
// the paused game, and turning back leaves the pause panel up.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, phone } from "./browser.mjs";
import { closeInterstitial, describe, findItem, inScene, openGame, probe, serveSite, sleep, tap, waitFor } from "./game_page.mjs";

let site;
before(async () => { site = await serveSite(); });
after(() => site?.stop());

// As in play.test.mjs: Chromium's notes about SDL's audio node and its own uncancellable touches.
const harmless = (text) =>
  /ScriptProcessorNode is deprecated/.test(text) || /^Ignored attempt to cancel a touchstart event with cancelable=false/.test(text);

const countdownOf = (shown) => shown.items.find((i) => /^\d\d:\d\d$/.test(i.text))?.text;
const seconds = (mmss) => Number(mmss.slice(0, 2)) * 60 + Number(mmss.slice(3));
const cardShown = (page, id) =>
  page.evaluate((id) => { const c = document.getElementById(id); return !!c && !c.hidden ? c.textContent : null; }, id);
const paused = (s) => findItem(s, "Resume")?.pressable;

// Waits until `check()` (which may look at the page as well as the probe) gives something true.
async function until(page, what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  let shown = null;
  while (Date.now() < end) {
    shown = await probe(page);
    if (shown && (await check(shown))) return shown;
    await sleep(250);
  }
  throw new Error(`waited ${seconds} s for ${what}; the game shows ${describe(shown)}`);
}

test("safe areas move the corner buttons in; tilt is offered and steers from its neutral; hidden and portrait pause the level", async () => {
  const browser = await launch();
  try {
    const { page, errors } = await openGame(browser, site.url);
    const cdp = await page.createCDPSession();
    // A phone with its sensor, held tilted 20 degrees toward the player's right as the game starts.
    await cdp.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta: 20, gamma: 0 });
    await inScene(page, "Menu", 90);

    await tap(page, "Play");
    // Into level 0 of mode 1 by taps, closing the loading screen's card and the instructions.
    await tap(page, "Mode 1");
    await tap(page, "Select");
    await tap(page, "Level 1");
    for (;;) {
      const level = await waitFor(page, "level 0 of mode 1", (s) => s.interstitial || (s.sceneName === "Levels1" && findItem(s, "Skip")?.pressable), 120);
      if (!level.interstitial) break;
      await closeInterstitial(page);
    }
    await tap(page, "Skip");

    // Asked once, on this first level start: the answer "Tilt to steer" turns it on. The question
    // paused the level; the player resumes.
    await until(page, "the tilt question", async () => /Steer by tilting/.test((await cardShown(page, "tilt-card")) ?? ""), 30);
    assert.ok((await probe(page)).away, "the level waits behind the question");
    const yes = await page.evaluateHandle(() => [...document.querySelectorAll("#tilt-card button")].find((b) => /Tilt/.test(b.textContent)));
    const box = await yes.boundingBox();
    assert.ok(box.height * phone.deviceScaleFactor >= 170, "the card's buttons are at least 9 mm tall on the phone");
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    const afterAnswer = await waitFor(page, "the pause panel after the answer", (s) => !s.away && paused(s), 20);
    assert.equal(await cardShown(page, "tilt-card"), null);
    assert.equal(afterAnswer.tiltNeutral, 20, "the neutral is the angle at the level's start");
    await tap(page, "Resume");
    await tap(page, "Engine Start");
    const playing = await waitFor(page, "the level played", (s) => s.keepAwake && !paused(s), 20);
    assert.ok((await page.evaluate(() => Module.truckgameWakeState())).wanted, "the screen is held awake while the level is played");
    assert.ok(countdownOf(playing), describe(playing));

    // The notch on the right, the status bar above: the HUD's button in the top right corner moves left
    // and down by the insets (40 and 10 page pixels, 120 and 30 of the canvas).
    const corner = (s) => s.items.find((i) => i.icon === "PauseButton" && i.pressable);
    const at0 = corner(playing);
    assert.ok(at0 && at0.x + at0.w > playing.width * 0.9, `the pause button in the top right corner: ${describe(playing)}`);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 10, left: 0, right: 40, bottom: 0 } });
    const inset = await waitFor(page, "the insets taken in", (s) => s.insets.right === 120 && s.insets.top === 30, 10);
    const at1 = corner(inset);
    // The 1280 x 720 layout is fitted into the safe area: the button keeps its distance from the safe
    // area's corner, in the layout's units.
    const { width: W, height: H } = playing;
    const s0 = Math.min(W / 1280, H / 720), s1 = Math.min((W - 120) / 1280, (H - 30) / 720);
    const fromRight = (W - (at0.x + at0.w)) / s0, fromTop = at0.y / s0;
    assert.ok(Math.abs(at1.x + at1.w - (W - 120 - fromRight * s1)) < 0.5 && Math.abs(at1.y - (30 + fromTop * s1)) < 0.5,
      `the corner button moves in by the insets: ${JSON.stringify([at0, at1])}`);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: {} });
    await waitFor(page, "the insets gone", (s) => s.insets.right === 0, 10);

    // Tilt: 1.5 degrees past the neutral is inside the dead zone; further right steers right, back past
    // the neutral steers left, and the truck's wheels follow.
    const tiltTo = async (beta) => cdp.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta, gamma: 0 });
    await tiltTo(21.5);
    await sleep(500);
    assert.equal((await probe(page)).steer, 0);
    await tiltTo(38);
    await waitFor(page, "the truck steering right", (s) => s.steer > 0.5 && s.truckSteerAngle > 2, 20);
    await tiltTo(2);
    await waitFor(page, "the truck steering left", (s) => s.steer < -0.5 && s.truckSteerAngle < -2, 20);
    await tiltTo(20);
    await waitFor(page, "straight ahead again", (s) => s.steer === 0, 20);

    // The page hidden (another tab in front) for a few seconds: back, the level is paused, and the
    // countdown resumes from where it stood.
    const before2 = countdownOf(await probe(page));
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(4000);
    await page.bringToFront();
    await other.close();
    const back = await waitFor(page, "the page back", (s) => !s.away, 10);
    assert.ok(paused(back), `paused on return: ${describe(back)}`);
    assert.equal(back.keepAwake, false);
    assert.equal((await page.evaluate(() => Module.truckgameWakeState())).wanted, false, "the wake lock is let go while paused");
    await tap(page, "Resume");
    const resumed = await waitFor(page, "the countdown again", (s) => countdownOf(s), 10);
    assert.ok(seconds(before2) - seconds(countdownOf(resumed)) <= 1, `countdown ${before2} then ${countdownOf(resumed)}`);

    // Portrait: the card over the paused level; landscape again: the card goes, the pause panel stays.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: false });
    await until(page, "the turn card", async (s) => s.away && /Turn your phone/.test((await cardShown(page, "turn-card")) ?? ""), 10);
    await page.setViewport(phone);
    const landscape = await waitFor(page, "landscape again", (s) => !s.away, 10);
    assert.equal(await cardShown(page, "turn-card"), null);
    assert.ok(paused(landscape), describe(landscape));
    assert.deepEqual(errors.filter((e) => !harmless(e)), []);
  } finally {
    await browser.close();
    browser.cleanUp();
  }
});
