// The page's side of playing offline: the service worker (service_worker.js) keeps the files of one
// version of the game. Where a browser has no service worker, or the host does not serve one (a
// plain folder, file://, an address that is not secure), the game plays all the same, only not
// offline: that is said once in the log, never to the player.
"use strict";

window.truckgameOffline = (function () {
  const log = function (text) { console.log("truckgame: " + text); };
  const worker = "service_worker.js";
  // How long a start waits for the worker's answer before it plays the version it has.
  const answerTimeoutMs = 3000;

  function available() {
    if ("serviceWorker" in navigator) return true;
    log("this browser keeps no service worker for this page (is the address https?): the game plays, but not offline");
    return false;
  }

  // A new version fetched in the background waits in the worker beside the version that runs. The
  // start of the page, before the game's files are loaded, is the one moment it can be taken without
  // changing files under a running game: the page then loads again, all of it from the new version.
  // Resolves when the game may load the version at hand; a page that reloads never resolves.
  function takeWaitingVersion(registration) {
    const waiting = registration && registration.waiting;
    if (!waiting) return Promise.resolve();
    return new Promise(function (resolve) {
      const channel = new MessageChannel();
      const timer = setTimeout(resolve, answerTimeoutMs);
      waiting.addEventListener("statechange", function () {
        if (waiting.state === "activated") location.reload();
        else if (waiting.state === "redundant") resolve();
      });
      channel.port1.onmessage = function (event) {
        clearTimeout(timer);
        // Another window of the game still plays the old version: this start plays it too.
        if (event.data !== "taking") resolve();
      };
      waiting.postMessage("take-this-version", [channel.port2]);
    });
  }

  return {
    // Before the game loads: takes a version that waits, if there is one.
    prepare: function () {
      if (!available()) return Promise.resolve();
      return navigator.serviceWorker.getRegistration("./")
        .then(takeWaitingVersion)
        .catch(function (error) { log("the stored version cannot be checked: " + error); });
    },
    // Once the game's files are in, so that keeping them for offline play does not slow the first start.
    keep: function () {
      if (!("serviceWorker" in navigator)) return;
      navigator.serviceWorker.register(worker, { scope: "./" }).catch(function (error) {
        log("the game is not kept for offline play here (" + worker + " cannot be registered: " + error.message + ")");
      });
    },
  };
})();
