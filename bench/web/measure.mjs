// Figures of the web build, measured rather than tested (run by hand; the numbers go to the notes):
// the time from opening the page to the splash on screen, and the frame rate of a mode 1 level in
// headless Chromium (SwiftShader) on the phone viewport, with the time split into the fixed simulation
// steps and the pictures (sound, drawing, interface, presenting), from the game's own counters.
//   node bench/web/measure.mjs        (needs build/web/site; see docs/web.md)
import { launch } from "../../tests/web/browser.mjs";
import { closeInterstitial, findItem, inScene, middleOf, openGame, serveSite, sleep, tap, waitFor } from "../../tests/web/game_page.mjs";

const timing = (page) => page.evaluate(() => UTF8ToString(Module._truckgame_play_timing()))
  .then((t) => Object.fromEntries(t.match(/(\w+) ([\d.]+)/g).map((p) => { const [k, v] = p.split(" "); return [k, Number(v)]; })));

const site = await serveSite();
const browser = await launch();
try {
  const opened = Date.now();
  const { page } = await openGame(browser, site.url);
  await waitFor(page, "the splash drawn", (s) => s.sceneName === "Splash", 60);
  await page.waitForFunction(() => /pictures [1-9]/.test(UTF8ToString(Module._truckgame_play_timing())), { polling: 10 });
  console.log(`page open to the splash's first picture: ${Date.now() - opened} ms`);
  await inScene(page, "Menu", 60);
  for (const label of ["Play", "Mode 1", "Select", "Level 1"]) await tap(page, label);
  for (;;) {
    const s = await waitFor(page, "level 0", (x) => x.interstitial || (x.sceneName === "Levels1" && findItem(x, "Skip")?.pressable), 120);
    if (!s.interstitial) break;
    await closeInterstitial(page);
  }
  await tap(page, "Skip");
  await tap(page, "Engine Start OFF");
  const shown = await waitFor(page, "the pedal", (s) => findItem(s, "Accelerator Pedal"), 30);
  const pedal = middleOf(shown, findItem(shown, "Accelerator Pedal"));
  await page.touchscreen.touchStart(pedal.x, pedal.y);
  const renderer = await page.evaluate(() => {
    const gl = document.createElement("canvas").getContext("webgl2");
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  });
  await sleep(3000);  // the quality ladder settles first
  const a = await timing(page);
  const seconds = 10;
  await sleep(seconds * 1000);
  const b = await timing(page);
  await page.touchscreen.touchEnd();
  const pictures = b.pictures - a.pictures, steps = b.steps - a.steps;
  console.log(`renderer: ${renderer}`);
  console.log(`level 0 of mode 1, driving, 844x390 at DPR 3 (canvas ${shown.width}x${shown.height}):`);
  console.log(`  ${(pictures / seconds).toFixed(1)} pictures/s, ${(steps / seconds).toFixed(1)} simulation steps/s`);
  console.log(`  per picture: simulation ${((b.simulation_ms - a.simulation_ms) / pictures).toFixed(1)} ms` +
    ` (${((b.simulation_ms - a.simulation_ms) / steps).toFixed(2)} ms a step), drawing ${((b.drawing_ms - a.drawing_ms) / pictures).toFixed(1)} ms`);
} finally {
  await browser.close();
  browser.cleanUp();
  site.stop();
}
