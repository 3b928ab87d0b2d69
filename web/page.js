// The page around the game: options from the address, saves in the browser's storage,
// screenshots offered as downloads, the loading and error messages, and a small status object
// for the page's tests.
//
// Address options: ?scene=N opens level N; ?input=FILE replays the input script FILE (a path
// inside the site folder, such as input/1.win.json) at a fixed 1/60 s per frame.
"use strict";

(function () {
  var DATA_DIR = "/data";     // the game's data folder: prefs.json, analytics, captures
  var IMAGES_DIR = DATA_DIR + "/Images";  // where the game saves its screenshots
  var SCRIPT_FILE = "/input-script.json";
  var SAVE_INTERVAL_MS = 1000;
  var statusBox = document.getElementById("status");
  var query = new URLSearchParams(window.location.search);

  // What the page's tests read; times are milliseconds since the page started loading.
  var page = window.ostrevantPage = {
    frames: 0,
    firstFrameMs: null,
    lastSaveMs: null,
    errors: [],
    audioContexts: [],  // the game's sound output (Web Audio, through OpenAL)
    // The run so far, shaped like the `simulate` report; withObjects adds every object.
    report: function (withObjects) {
      return JSON.parse(Module.ccall("ostrevant_report", "string", ["number"], [withObjects ? 1 : 0]));
    },
    save: save,
  };

  function showStatus(text) {
    statusBox.textContent = text;
    statusBox.style.display = text ? "block" : "none";
  }

  function fail(text) {
    page.errors.push(text);
    showStatus(page.errors.join("\n"));
  }

  // A script path from the address: plain names under the site folder only, so the address
  // cannot point the page at another site or outside its folder.
  function scriptPath(value) {
    if (!/^[A-Za-z0-9_.\/-]+$/.test(value)) return null;
    var parts = value.split("/");
    for (var i = 0; i < parts.length; ++i) {
      if (parts[i] === "" || parts[i] === "." || parts[i] === "..") return null;
    }
    return value;
  }

  var savesRead = false;  // the saves of earlier visits are back in the data folder
  var saving = false;
  var saveAgain = false;
  // Copies the data folder into the browser's storage (IndexedDB). Not before the earlier
  // saves have been read back: copying the still empty folder out would delete them.
  function save() {
    if (!savesRead) return;
    if (saving) { saveAgain = true; return; }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn("ostrevant: saving failed: " + error);
      else page.lastSaveMs = performance.now();
      if (saveAgain) { saveAgain = false; save(); }
    });
  }

  // Screenshots already saved when the page opened; null until the saves are read.
  var knownImages = null;

  function imageNames() {
    try {
      // Finished files only: a file being written has a hidden temporary name.
      return FS.readdir(IMAGES_DIR).filter(function (name) {
        return name.charAt(0) !== "." && /\.png$/i.test(name);
      });
    } catch (error) {
      return [];  // no screenshot taken yet
    }
  }

  // Hands each screenshot the game saved since the last look to the browser as a download,
  // under the game's own file name.
  function offerNewScreenshots() {
    if (knownImages === null) return;
    imageNames().forEach(function (name) {
      if (knownImages.has(name)) return;
      knownImages.add(name);
      var url = URL.createObjectURL(new Blob([FS.readFile(IMAGES_DIR + "/" + name)], { type: "image/png" }));
      var link = document.createElement("a");
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    });
  }

  // Browsers start sound only after the player has touched the page, and only from events
  // that count as a gesture (a touch's end, a click, a key); the game's sound may be set up
  // before that, so every audio context the game makes is resumed on such an event.
  var audioContexts = page.audioContexts;
  var NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    window.AudioContext = class extends NativeAudioContext {
      constructor(settings) {
        super(settings);
        audioContexts.push(this);
      }
    };
    ["touchend", "mouseup", "keydown", "click"].forEach(function (type) {
      document.addEventListener(type, function () {
        audioContexts.forEach(function (context) {
          if (context.state === "suspended") context.resume();
        });
      }, { capture: true, passive: true });
    });
  }

  var args = ["play", "--levels", "/levels", "--data-dir", DATA_DIR];
  var scene = query.get("scene");
  if (scene !== null) args.push("--scene", scene);
  var input = query.get("input");
  var inputPath = input === null ? null : scriptPath(input);
  if (input !== null && inputPath === null) {
    fail("The input script must be a file of the site: " + input);
  }
  if (inputPath !== null) args.push("--input", SCRIPT_FILE);

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    preRun: [function () {
      // Saves from earlier visits come back before the game starts.
      FS.mkdir(DATA_DIR);
      FS.mount(IDBFS, {}, DATA_DIR);
      Module.addRunDependency("saves");
      FS.syncfs(true, function (error) {
        if (error) {
          // Writing over storage we could not read could lose the player's saves: this visit
          // plays without saving.
          fail("Saved games cannot be read (" + error + "); this visit does not save.");
        } else {
          savesRead = true;
        }
        knownImages = new Set(imageNames());
        Module.removeRunDependency("saves");
      });
      if (inputPath !== null) {
        Module.addRunDependency("input");
        fetch(inputPath).then(function (response) {
          if (!response.ok) throw new Error(response.status + " " + response.statusText);
          return response.arrayBuffer();
        }).then(function (bytes) {
          FS.writeFile(SCRIPT_FILE, new Uint8Array(bytes));
          Module.removeRunDependency("input");
        }).catch(function (error) {
          // The game does not start without its script.
          fail("The input script " + inputPath + " cannot be read: " + error.message);
        });
      }
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.warn(text);
      if (text.indexOf("ostrevant: ") === 0) fail(text.substring("ostrevant: ".length));
    },
    onGameFrame: function (frames) {
      page.frames = frames;
      if (page.firstFrameMs === null) {
        page.firstFrameMs = performance.now();
        if (page.errors.length === 0) showStatus("");
      }
    },
    onAbort: function (what) { fail("The game stopped: " + what); },
  };

  if (page.errors.length === 0) {
    setInterval(function () {
      offerNewScreenshots();
      save();
    }, SAVE_INTERVAL_MS);
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") save();
    });
    window.addEventListener("pagehide", save);
  } else {
    // Nothing to run: keep the game from starting.
    window.Module.preRun.unshift(function () { Module.addRunDependency("refused"); });
  }
})();
