// The QA bot on every shipped level of both modes, in the WebAssembly build of the game core run
// under Node, beside the desktop build: the same closing line, result and score alike. Whether the
// times agree to the tenth of a second as well is printed for each level (Bullet in WebAssembly
// computes without the desktop's SSE, so a last digit may differ).
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { promisify } from "node:util";
import { sourceDir } from "./game_page.mjs";

const run = promisify(execFile);
const desktop = process.env.TRUCKGAME_DESKTOP ?? path.join(sourceDir, "build/release/app/truckgame");
const wasm = process.env.TRUCKGAME_NODE ?? path.join(sourceDir, "build/web/web/truckgame_node.js");
const scenes = path.join(sourceDir, "scenes");
const levels = [0, 1, 2, 3, 4, 5];

async function closingLine(command, args) {
  try {
    const { stdout } = await run(command, args, { maxBuffer: 64 * 1024 * 1024, timeout: 300000 });
    return stdout.trimEnd().split("\n").pop();
  } catch (e) {
    // A lost level exits 1: its closing line is still the answer to compare.
    if (e.stdout) return e.stdout.trimEnd().split("\n").pop();
    throw e;
  }
}

const parse = (line) => line.match(/^autoplay: mode (\d) level (\d+): (.*?) after ([\d.]+) s(?:, score (\d+))?/);

for (const mode of [1, 2]) {
  test(`the QA bot in WebAssembly under Node ends every mode ${mode} level as the desktop build does`,
    { skip: !(existsSync(desktop) && existsSync(wasm)) && `needs ${desktop} and ${wasm}` }, async (t) => {
      for (const level of levels) {
        const args = ["--headless", "--autoplay", `${mode}:${level}`, "--scenes", scenes];
        const [onDesktop, inWasm] = await Promise.all([
          closingLine(desktop, args),
          closingLine(process.execPath, ["--no-experimental-fetch", wasm, ...args]),
        ]);
        const d = parse(onDesktop), w = parse(inWasm);
        assert.ok(d, `desktop: ${onDesktop}`);
        assert.ok(w, `WebAssembly: ${inWasm}`);
        assert.equal(w[3], d[3], `level ${level}: ${inWasm} / desktop: ${onDesktop}`);
        assert.equal(w[5], d[5], `level ${level}: ${inWasm} / desktop: ${onDesktop}`);
        assert.equal(d[3], "Win", onDesktop);
        t.diagnostic(`mode ${mode} level ${level}: ${d[3]}, score ${d[5]}; time ${d[4]} s on the desktop, ` +
          `${w[4]} s in WebAssembly${d[4] === w[4] ? " (identical)" : ""}`);
      }
    });
}
