// The page around the game: the loading text up to the first frame, pause and save when the page is
// hidden, the phone's keyboard for the game's text fields, a fullscreen button, a one-time notice about
// the browser's storage, and the service worker that lets the game start offline after one visit.
(function () {
  var byId = function (id) { return document.getElementById(id); };
  var status = byId("status");
  var keyboard = byId("keyboard");
  var kNoticeSeen = "washday-storage-notice-seen";

  var page = {
    typed: "",
    firstFrame: false,
    framesSeen: 0,
    // Called by the game each frame (desktop/platform/PageHooks.cpp).
    takeTypedText: function () {
      var text = page.typed;
      page.typed = "";
      return text;
    },
    keyboardDone: function () {
      if (document.activeElement === keyboard) keyboard.blur();
    },
    // The UI as the game laid it out this frame, in CSS pixels (for tests and tools).
    layout: function () {
      return Module.calledRun ? JSON.parse(UTF8ToString(Module._washday_layout())) : null;
    },
  };
  Module.washdayPage = page;

  // "Downloading data... (a/b)" while the game's data comes, then "Starting..." until the first frame.
  Module.setStatus = function (text) {
    if (page.firstFrame) return;
    var match = /\((\d+)\/(\d+)\)/.exec(text || "");
    if (match && match[1] !== match[2]) {
      var kB = function (bytes) { return Math.round(Number(bytes) / 1024); };
      status.textContent = "Downloading washday... " + kB(match[1]) + " of " + kB(match[2]) + " kB";
    } else {
      status.textContent = "Starting...";
    }
  };
  Module.postMainLoop = function () {
    page.framesSeen++;
    if (page.firstFrame) return;
    page.firstFrame = true;
    status.hidden = true;
    showStorageNotice();
  };

  // Hidden: the game pauses and saves at once (no frames come while hidden); shown: it steps on.
  document.addEventListener("visibilitychange", function () {
    if (Module.calledRun && Module._washday_page_visible) {
      Module._washday_page_visible(document.visibilityState === "visible" ? 1 : 0);
    }
  });

  // A phone raises its keyboard only for an input focused inside the tap's own event, so the page asks
  // the game whether the tap lands on one of its text fields and focuses a hidden input if so.
  Module.canvas.addEventListener("touchend", function (event) {
    var touch = event.changedTouches[0];
    if (!touch || !Module.calledRun || !Module._washday_field_at) return;
    var box = Module.canvas.getBoundingClientRect();
    if (Module._washday_field_at(touch.clientX - box.left, touch.clientY - box.top)) {
      keyboard.value = "";
      keyboard.focus({ preventScroll: true });
    }
  });
  keyboard.addEventListener("input", function () {
    page.typed += keyboard.value;
    keyboard.value = "";
  });
  // Editing keys go on to the game's keyboard handling; letters arrive as text (above) only.
  var editingKeys = { Enter: true, Backspace: true, ArrowLeft: true, ArrowRight: true };
  keyboard.addEventListener("keydown", function (event) {
    if (!editingKeys[event.key]) event.stopPropagation();
    if (event.key === "Enter") setTimeout(page.keyboardDone, 0);
  });
  keyboard.addEventListener("keypress", function (event) { event.stopPropagation(); });

  // Fullscreen where the browser has it; Escape leaves it as in any page.
  var fullscreen = byId("fullscreen");
  if (document.fullscreenEnabled && document.documentElement.requestFullscreen) {
    fullscreen.hidden = false;
    fullscreen.addEventListener("click", function () {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function () {});
      } else {
        document.documentElement.requestFullscreen({ navigationUI: "hide" }).catch(function (error) {
          console.log("washday: fullscreen refused: " + error.message);
        });
      }
      fullscreen.blur();
    });
    // The game's screens put controls in different corners (upright or not, menu or yard): the button
    // goes to the first of a few spots where it covers none of the game's controls or texts.
    var placeFullscreen = function () {
      var layout = page.layout();
      if (!layout || !layout.elements) return;
      var w = layout.viewport.w, h = layout.viewport.h, size = 48, gap = 8;
      var spots = [[w - size - gap, 64], [(w - size) / 2, gap], [(w - size) / 2, h - size - gap],
        [w - size - gap, (h - size) / 2], [gap, (h - size) / 2], [gap, h - size - gap]];
      var blocking = layout.elements.filter(function (e) { return e.reachable || e.kind === "text"; });
      var free = function (spot) {
        return blocking.every(function (e) {
          return spot[0] - gap >= e.x + e.w || e.x >= spot[0] + size + gap || spot[1] - gap >= e.y + e.h ||
            e.y >= spot[1] + size + gap;
        });
      };
      var spot = spots.filter(free)[0] || spots[0];
      fullscreen.style.left = spot[0] + "px";
      fullscreen.style.top = spot[1] + "px";
      fullscreen.style.right = "auto";
    };
    setInterval(placeFullscreen, 250);
  }

  function showStorageNotice() {
    var seen = false;
    try { seen = localStorage.getItem(kNoticeSeen) === "1"; } catch (e) {}
    var persist = navigator.storage && navigator.storage.persist ? navigator.storage.persist() : Promise.resolve(false);
    persist.catch(function () { return false; }).then(function (persistent) {
      console.log("washday: browser storage " + (persistent ? "marked persistent" : "not marked persistent"));
      if (seen) return;
      byId("notice-text").textContent = persistent
        ? "Your progress is kept in this browser. Clearing this site's data in the browser removes it."
        : "Your progress is kept in this browser, which may clear it: Safari does after 7 days without a " +
          "visit, and clearing site data removes it.";
      byId("notice").hidden = false;
    });
    byId("notice-ok").addEventListener("click", function () {
      byId("notice").hidden = true;
      try { localStorage.setItem(kNoticeSeen, "1"); } catch (e) {}
    });
  }

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.log("washday: no offline copy: " + error.message);
      });
    });
  }
})();
