// Debian's chromium, headless, driven by puppeteer-core: the browser every web test uses. Chromium is
// found on PATH (or CHROMIUM names it); it runs with SwiftShader's WebGL2 and without any of its
// background connections, which this machine's closed network would refuse.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH: install Debian's chromium (scripts/setup-web.sh) or set CHROMIUM");
}

// A browser with a profile of its own (a fresh folder unless `profile` names one to keep).
export async function launch({ profile, extraArgs = [] } = {}) {
  const userDataDir = profile ?? mkdtempSync(path.join(tmpdir(), "truckgame-web-"));
  const args = [
    "--headless=new", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--disable-quic", "--disable-default-apps", "--no-default-browser-check",
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--autoplay-policy=user-gesture-required", ...extraArgs,
  ];
  // Chromium refuses to start as root with its sandbox on; a player's account is no root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, userDataDir, args, protocolTimeout: 120000,
  });
  browser.cleanUp = () => {
    if (!profile) rmSync(userDataDir, { recursive: true, force: true });
  };
  return browser;
}

// The phone the tests play on: a landscape phone screen at three device pixels to a CSS pixel,
// with touch.
export const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
