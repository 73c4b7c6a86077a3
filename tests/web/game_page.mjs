// The game's page in the test browser, seen and touched the way a player's phone does: the web folder
// served on 127.0.0.1, the page opened on the phone viewport, the game's own probe read for what the
// interface shows (truckgame_probe in app/web/web_main.cpp), and taps made as touch events.
import { spawn } from "node:child_process";
import { once } from "node:events";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { phone } from "./browser.mjs";

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const siteDir = process.env.TRUCKGAME_SITE ?? path.join(sourceDir, "build/web/site");

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Chromium's own notes that are no fault of the game's page: the deprecation of the audio node SDL's
// sound uses, and its note when a synthetic touch that it sent as not cancelable (while it takes the
// held pedal for a scroll) is cancelled by SDL's touch handler, which it then ignores.
export const harmlessNote = (text) =>
  /ScriptProcessorNode is deprecated/.test(text) || /^Ignored attempt to cancel a touchstart event with cancelable=false/.test(text);

// A web folder (the built one unless named) on a port of 127.0.0.1 (a free one unless named);
// `stop()` ends the server and resolves once it has.
export async function serveSite({ folder = siteDir, port = 0 } = {}) {
  const server = spawn("python3", [path.join(sourceDir, "web/serve.py"), folder, String(port)], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const ended = once(server, "exit");
  const endedEarly = ended.then(() => { throw new Error("web/serve.py ended before serving"); });
  endedEarly.catch(() => {});  // a server stopped later is no failure
  let output = "";
  server.stdout.setEncoding("utf8");
  for (;;) {
    const [chunk] = await Promise.race([
      once(server.stdout, "data"),
      endedEarly,
    ]);
    output += chunk;
    const address = output.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
    if (address) return { url: address[1], stop: () => (server.kill(), ended) };
  }
}

// A page on the phone viewport that keeps every console error and page error it sees (`errors`), and
// every console line (`logs`).
export async function openGame(browser, url, viewport = phone) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  const logs = [];
  page.on("console", (message) => {
    logs.push(message.text());
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error.message ?? error)));
  await page.goto(url);
  return { page, errors, logs, viewport };
}

// What the game shows now: {scene, sceneName, width, height, interstitial, items: [{text, image,
// pressable, x, y, w, h}]}, boxes in canvas pixels; null before the game runs.
export async function probe(page) {
  return page.evaluate(() =>
    window.Module && Module._truckgame_probe && Module.calledRun
      ? JSON.parse(UTF8ToString(Module._truckgame_probe()))
      : null,
  ).catch(() => null);
}

// Waits for a state of the game that `wanted(shown)` accepts, and returns it.
export async function waitFor(page, what, wanted, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  let shown = null;
  while (Date.now() < until) {
    shown = await probe(page);
    if (shown && wanted(shown)) return shown;
    await sleep(250);
  }
  throw new Error(`waited ${seconds} s for ${what}; the game shows ${describe(shown)}`);
}

// Waits until every write-back of the game's folder to the browser's storage that the game has started
// is done. The game starts one in the same frame callback that commits a change, so once a state is
// seen, what it committed is on its way; this waits for it to arrive.
export async function waitForStorageWritten(page, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const settled = await page.evaluate(() => !Module.truckgameSyncing && !Module.truckgameSyncAgain);
    if (settled) return;
    await sleep(100);
  }
  throw new Error(`the game's storage was still being written after ${seconds} s`);
}

export const inScene = (page, name, seconds) =>
  waitFor(page, `scene ${name}`, (s) => s.sceneName === name && !s.interstitial, seconds);

export function describe(shown) {
  if (!shown) return "nothing yet";
  return `scene ${shown.scene} "${shown.sceneName}": ` +
    shown.items.map((i) => (i.text || `[${i.image}]`).replace(/\n/g, " ") + (i.pressable ? "*" : "")).join(" | ");
}

// The item whose text (or first line of it) or image label is `label`.
export function findItem(shown, label) {
  return shown.items.find((i) => i.text === label || i.image === label || i.text.split("\n")[0] === label);
}

// Where an item's middle is, in the page's own (CSS) pixels, which touch events use.
export function middleOf(shown, item, viewport = phone) {
  const ratio = shown.width / viewport.width;
  return { x: (item.x + item.w / 2) / ratio, y: (item.y + item.h / 2) / ratio };
}

// Closes the interstitial card with its close button, as a player does once it may be closed.
export async function closeInterstitial(page, viewport = phone) {
  const shown = await waitFor(page, "a closable interstitial card", (s) => !s.interstitial || s.interstitialSecondsLeft <= 0, 30);
  if (!shown.interstitial) return;
  const at = middleOf(shown, shown.interstitialClose, viewport);
  await page.touchscreen.tap(at.x, at.y);
  await waitFor(page, "the interstitial card closed", (s) => !s.interstitial, 10);
}

// Waits for a pressable item and taps it with a finger (closing the interstitial card over it first).
export async function tap(page, label, viewport = phone, seconds = 30) {
  let shown = await waitFor(page, `a pressable "${label}"`, (s) => s.interstitial || findItem(s, label)?.pressable, seconds);
  if (shown.interstitial) {
    await closeInterstitial(page, viewport);
    shown = await waitFor(page, `a pressable "${label}"`, (s) => !s.interstitial && findItem(s, label)?.pressable, seconds);
  }
  const at = middleOf(shown, findItem(shown, label), viewport);
  await page.touchscreen.tap(at.x, at.y);
  return shown;
}

// The text of the item just right of a label (a points counter beside its name).
export function valueBeside(shown, label) {
  const name = findItem(shown, label);
  if (!name) return undefined;
  const row = shown.items.filter((i) => i !== name && Math.abs(i.y - name.y) < name.h / 2 && i.x > name.x);
  row.sort((a, b) => a.x - b.x);
  return row[0]?.text;
}

// Taps from the menu through Play and the mode's showroom to its level select, and returns it.
export async function openLevelSelect(page, mode = "Mode 1", viewport = phone) {
  await inScene(page, "Menu", 90);
  await tap(page, "Play", viewport);
  await tap(page, mode, viewport);
  await tap(page, "Select", viewport);
  return waitFor(page, "the level select", (s) => findItem(s, "Level 1")?.pressable, 30);
}

// Taps a level in the level select and makes it ready to drive, as a player does: the loading screen's
// interstitial card closed, the instructions skipped, the engine started. Returns the level as it
// showed first (`first`) and once its pedals are up (`ready`).
export async function startLevel(page, label, viewport = phone) {
  await tap(page, label, viewport);
  let first;
  for (;;) {
    first = await waitFor(page, `${label} loaded`, (s) => s.interstitial ||
      (/^Levels/.test(s.sceneName) && (findItem(s, "Skip")?.pressable || findItem(s, "Accelerator Pedal"))), 120);
    if (!first.interstitial) break;
    await closeInterstitial(page, viewport);
  }
  if (findItem(first, "Skip")?.pressable) await tap(page, "Skip", viewport);
  await tap(page, "Engine Start", viewport);
  const ready = await waitFor(page, "the pedals", (s) => !findItem(s, "Skip")?.pressable && findItem(s, "Accelerator Pedal"), 30);
  return { first, ready };
}
