// The game's habits on a phone's page, around the game (app/web/web_main.cpp has its other side):
// - the player taken away (the page hidden or left, the phone held in portrait, the tilt question up)
//   pauses the game at once, before the browser may freeze the page, and silences it; coming back
//   gives the sound back and leaves the pause panel up;
// - the screen's wake lock while a level is played, asked for again when the page comes back;
// - the phone's vibration;
// - the phone's tilt, read for the way the screen is turned, as steering;
// - the safe-area insets (notches, rounded corners), which the game's layout keeps its buttons out of;
// - the "turn your phone" card in portrait, and the one question whether to steer by tilting.
"use strict";
Module.preRun = Module.preRun || [];
Module.postRun = Module.postRun || [];
(function () {
  const reasons = { hidden: false, portrait: false, question: false };
  let running = false;
  let away = false;

  function call(name) {
    const f = Module["_truckgame_" + name];
    return f ? f.apply(null, Array.prototype.slice.call(arguments, 1)) : undefined;
  }

  function sound() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function update() {
    if (!running) return;
    const now = reasons.hidden || reasons.portrait || reasons.question;
    if (now === away) return;
    away = now;
    const audio = sound();
    if (away) {
      call("taken_away");
      if (audio && audio.state === "running") audio.suspend().catch(function () {});
    } else {
      call("came_back");
      if (audio && audio.state === "suspended") audio.resume().catch(function () {});
      applyWakeLock();
    }
  }

  function setReason(name, on) {
    reasons[name] = on;
    update();
  }

  // --- cards over the game ------------------------------------------------------------------------
  function card(id, text) {
    let element = document.getElementById(id);
    if (!element) {
      element = document.createElement("div");
      element.id = id;
      element.className = "phone-card";
      element.style.cssText =
        "position:fixed;inset:0;display:flex;flex-direction:column;align-items:center;justify-content:center;" +
        "gap:1em;background:rgba(12,18,26,0.92);color:#f2f2f2;font:22px/1.4 sans-serif;text-align:center;" +
        "padding:calc(1em + env(safe-area-inset-top)) calc(1em + env(safe-area-inset-right)) " +
        "calc(1em + env(safe-area-inset-bottom)) calc(1em + env(safe-area-inset-left));z-index:10;touch-action:none;";
      document.body.appendChild(element);
    }
    element.textContent = "";
    const p = document.createElement("p");
    p.className = "phone-card-text";
    p.textContent = text;
    p.style.margin = "0";
    element.appendChild(p);
    element.hidden = false;
    element.style.display = "flex";
    return element;
  }

  function hideCard(id) {
    const element = document.getElementById(id);
    if (element) {
      element.hidden = true;
      element.style.display = "none";
    }
  }

  function cardButton(element, label, onTap) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = label;
    // At least 9 mm under a finger on any phone.
    b.style.cssText = "font:inherit;min-width:10em;min-height:60px;padding:0.4em 1.2em;border:0;border-radius:0.4em;";
    b.addEventListener("click", onTap);
    element.appendChild(b);
    return b;
  }

  // --- portrait -----------------------------------------------------------------------------------
  const touchScreen = navigator.maxTouchPoints > 0 || "ontouchstart" in window;
  const portraitQuery = window.matchMedia ? window.matchMedia("(orientation: portrait)") : null;
  function checkPortrait() {
    const portrait = touchScreen && !!portraitQuery && portraitQuery.matches;
    if (portrait) card("turn-card", "Turn your phone: Truck Game plays in landscape.");
    else hideCard("turn-card");
    setReason("portrait", portrait);
  }

  // --- the wake lock ------------------------------------------------------------------------------
  const wake = { wanted: false, lock: null, asking: false };
  function applyWakeLock() {
    if (!("wakeLock" in navigator)) return;
    if (wake.wanted && !wake.lock && !wake.asking && !document.hidden) {
      wake.asking = true;
      navigator.wakeLock.request("screen").then(function (lock) {
        wake.asking = false;
        wake.lock = lock;
        lock.addEventListener("release", function () {
          if (wake.lock === lock) wake.lock = null;
        });
        if (!wake.wanted) applyWakeLock();
      }).catch(function () {
        wake.asking = false;
      });
    } else if (!wake.wanted && wake.lock) {
      const lock = wake.lock;
      wake.lock = null;
      lock.release().catch(function () {});
    }
  }
  Module.truckgameWakeLock = function (wanted) {
    wake.wanted = wanted;
    applyWakeLock();
  };
  Module.truckgameWakeState = function () {
    return { wanted: wake.wanted, held: !!wake.lock };
  };

  // --- vibration ----------------------------------------------------------------------------------
  Module.truckgameVibrate = function (milliseconds) {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
  };

  // --- tilt ---------------------------------------------------------------------------------------
  // Held in landscape, the phone turns like a steering wheel about its short axis (the event's beta);
  // the screen's angle says which way round it is held.
  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === "number") return screen.orientation.angle;
    return typeof window.orientation === "number" ? (window.orientation + 360) % 360 : 0;
  }
  function onOrientation(event) {
    if (event.beta === null || event.gamma === null || event.beta === undefined) return;
    const angle = screenAngle();
    let degrees = event.gamma;
    if (angle === 90) degrees = event.beta;
    else if (angle === 270) degrees = -event.beta;
    else if (angle === 180) degrees = -event.gamma;
    call("tilt", degrees);
  }

  function askPermission() {
    const ask = window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission;
    return ask ? DeviceOrientationEvent.requestPermission() : Promise.resolve("granted");
  }

  Module.truckgameOfferTilt = function () {
    const element = card("tilt-card", "Steer by tilting the phone? You can keep the wheel or buttons you chose, too.");
    setReason("question", true);
    const answer = function (steering) {
      call("tilt_answer", steering ? 1 : 0);
      hideCard("tilt-card");
      setReason("question", false);
    };
    cardButton(element, "Tilt to steer", function () {
      // Asked on the tap itself: browsers that ask the player for the sensor only do so then.
      askPermission().then(function (state) {
        if (state === "granted") return answer(true);
        const refused = card("tilt-card", "The motion sensor was refused, so the controls you chose steer.");
        cardButton(refused, "OK", function () { answer(false); });
      }).catch(function () {
        const failed = card("tilt-card", "The motion sensor cannot be used, so the controls you chose steer.");
        cardButton(failed, "OK", function () { answer(false); });
      });
    });
    cardButton(element, "No, thanks", function () { answer(false); });
  };

  // With tilt steering on, a browser that asks for the sensor's permission asks on the first tap.
  function onFirstTap() {
    window.removeEventListener("pointerdown", onFirstTap, true);
    if (call("tilt_steering") && window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission)
      askPermission().catch(function () {});
  }

  // --- safe areas ---------------------------------------------------------------------------------
  function measureInsets() {
    let probe = document.getElementById("safe-area-probe");
    if (!probe) {
      probe = document.createElement("div");
      probe.id = "safe-area-probe";
      probe.style.cssText =
        "position:fixed;top:0;left:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left);";
      document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const ratio = window.devicePixelRatio || 1;
    const px = function (v) { return (parseFloat(v) || 0) * ratio; };
    const insets = [px(style.paddingTop), px(style.paddingRight), px(style.paddingBottom), px(style.paddingLeft)];
    if (insets.join() === lastInsets) return;
    lastInsets = insets.join();
    call("safe_area", insets[0], insets[1], insets[2], insets[3]);
  }
  let lastInsets = "";
  Module.truckgameMeasureInsets = measureInsets;

  Module.postRun.push(function () {
    running = true;
    measureInsets();
    window.addEventListener("resize", function () { measureInsets(); checkPortrait(); });
    // The insets change without a resize too (the browser's bars come and go): looked at again now and
    // then, which costs one style read.
    setInterval(measureInsets, 1000);
    if (portraitQuery && portraitQuery.addEventListener) portraitQuery.addEventListener("change", checkPortrait);
    document.addEventListener("visibilitychange", function () {
      setReason("hidden", document.hidden);
      if (!document.hidden) applyWakeLock();
    });
    window.addEventListener("pagehide", function () { setReason("hidden", true); });
    window.addEventListener("pageshow", function () { setReason("hidden", document.hidden); });
    window.addEventListener("deviceorientation", onOrientation);
    window.addEventListener("pointerdown", onFirstTap, true);
    reasons.hidden = document.hidden;
    checkPortrait();
  });
})();
