// The game's page: checks that the browser can run the game, then loads it on the canvas. Whatever
// stops the game is said in plain words in place of the canvas.
"use strict";

function showMessage(text, withButton) {
  document.getElementById("canvas").hidden = true;
  document.getElementById("message-text").textContent = text;
  document.getElementById("message-button").hidden = !withButton;
  document.getElementById("message").hidden = false;
}

function missingFeature() {
  if (typeof WebAssembly !== "object") return "WebAssembly";
  try {
    if (!document.createElement("canvas").getContext("webgl2")) return "WebGL2";
  } catch (e) {
    return "WebGL2";
  }
  return null;
}

// Browsers start sound only after the player has touched, clicked or typed; until then the game
// plays silently. The first touch also asks for the full screen in landscape, as a phone game is.
function onFirstInput(event) {
  const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === "suspended") audio.resume();
  // An app installed to the home screen starts full screen already (its manifest asks for it).
  const installedFullScreen = window.matchMedia && matchMedia("(display-mode: fullscreen)").matches;
  if (event.pointerType === "touch" && !installedFullScreen && document.documentElement.requestFullscreen &&
      !document.fullscreenElement) {
    document.documentElement.requestFullscreen({ navigationUI: "hide" }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
    }).catch(function () {});
  }
  if (audio && audio.state === "running") {
    window.removeEventListener("pointerdown", onFirstInput, true);
    window.removeEventListener("keydown", onFirstInput, true);
  }
}

(function start() {
  const missing = missingFeature();
  if (missing) {
    showMessage("This browser cannot run Truck Game: it has no " + missing +
      ". Try a current version of Chrome, Firefox or Safari, with hardware acceleration turned on.", false);
    return;
  }
  document.getElementById("message-button").addEventListener("click", function () { location.reload(); });
  window.addEventListener("pointerdown", onFirstInput, true);
  window.addEventListener("keydown", onFirstInput, true);
  const canvas = document.getElementById("canvas");
  canvas.addEventListener("webglcontextlost", function (event) {
    event.preventDefault();
    showMessage("The game's drawing was lost (the graphics driver was reset). Reload the page to go on.", true);
  });
  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The game's own way out: "Quit" leaves this page, which says it can be closed.
    truckgameClosed: function () {
      showMessage("The game has ended. You can close this page.", true);
    },
    truckgameCannotStart: function (why) {
      showMessage("Truck Game cannot start: " + why, true);
    },
    onAbort: function (what) {
      // A download that failed reaches here as the browser's event, not as words.
      if (what instanceof Event) {
        showMessage(location.protocol === "file:"
          ? "Truck Game cannot load its files into a page opened from a file: serve the folder from a web host and open its address."
          : "The game's files cannot be loaded from this address. Check the connection and reload the page.", true);
        return;
      }
      showMessage("Truck Game stopped with an error: " + what + ". Reload the page to start again.", true);
    },
  };
  // Once the game's files are in, they are kept for offline play.
  Module.postRun = [function () { if (window.truckgameOffline) truckgameOffline.keep(); }];
  const loadGame = function () {
    const script = document.createElement("script");
    script.src = "truckgame.js";
    script.onerror = function () { showMessage("The game's files cannot be loaded from this address.", true); };
    document.body.appendChild(script);
  };
  // A new version kept for offline play is taken now, before the game loads, or never in this page.
  if (window.truckgameOffline) truckgameOffline.prepare().then(loadGame);
  else loadGame();
})();
