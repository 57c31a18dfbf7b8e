// The page around the game: the loading bar, the decoded pictures and fonts the game draws with,
// and the frame loop that asks the browser for animation frames only while the game needs them.
"use strict";
(function () {
  const fill = document.getElementById("fill");
  const loading = document.getElementById("loading");
  const canvas = document.getElementById("canvas");
  const page = { frames: 0, idleSince: 0, firstFrameMs: -1, soundsMadeMs: -1, soundsSpentMs: 0 };
  window.tessPage = page;

  const setProgress = (fraction) => { fill.style.width = Math.round(fraction * 100) + "%"; };

  // Every picture of the packed assets decoded once, before the game starts, so the first frame
  // is whole. SVG goes through the browser's own decoder and is rasterised at the drawn size.
  async function decodePictures(Module) {
    const paths = [];
    const walk = (dir) => {
      for (const name of Module.FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const path = dir + "/" + name;
        if (Module.FS.isDir(Module.FS.stat(path).mode)) walk(path);
        else if (/\.(svg|png|jpe?g)$/i.test(name)) paths.push(path);
      }
    };
    walk("/assets");
    Module.tessImages = Module.tessImages || {};
    let done = 0;
    await Promise.all(paths.map(async (path) => {
      const type = path.endsWith(".svg") ? "image/svg+xml" : path.endsWith(".png") ? "image/png" : "image/jpeg";
      const img = new Image();
      img.src = URL.createObjectURL(new Blob([Module.FS.readFile(path)], { type: type }));
      try { await img.decode(); Module.tessImages[path] = img; } catch (e) { console.warn("cannot decode " + path); }
      setProgress(0.6 + 0.35 * (++done / paths.length));
    }));
  }

  // The shipped fonts as page fonts; the game names them by file name, "" is the default (bold).
  async function loadFonts(Module) {
    Module.tessFonts = {};
    const names = Module.FS.readdir("/assets/Fonts").filter((n) => /\.(woff2|ttf)$/.test(n));
    for (const name of names) {
      const stem = name.replace(/\.(woff2|ttf)$/, "");
      const family = "tess-" + stem;
      const face = new FontFace(family, Module.FS.readFile("/assets/Fonts/" + name));
      try { await face.load(); document.fonts.add(face); } catch (e) { continue; }
      Module.tessFonts[stem] = '"' + family + '"';
      if (!Module.tessFonts[""] || name.includes("Bold")) Module.tessFonts[""] = '"' + family + '"';
    }
  }

  function fitCanvas(Module) {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    Module._tess_web_resize(w, h);
  }

  // The game's sounds, one a task between frames: the first frame does not wait for them.
  function makeSounds(Module) {
    const next = () => {
      const start = performance.now();
      const left = Module._tess_web_make_sound();
      page.soundsSpentMs += performance.now() - start;
      if (left > 0) setTimeout(next, 0);
      else page.soundsMadeMs = performance.now();
    };
    setTimeout(next, 0);
  }

  function startLoop(Module) {
    let scheduled = false;
    let timer = 0;
    const frame = (now) => {
      scheduled = false;
      page.frames++;
      const wait = Module._tess_web_frame(now);
      if (page.firstFrameMs < 0) {
        page.firstFrameMs = performance.now();
        loading.remove();
        makeSounds(Module);
      }
      if (Module.tessRedraw) { Module.tessRedraw = false; schedule(0); return; }
      schedule(wait);
    };
    const schedule = (wait) => {
      if (wait === 0) {
        clearTimeout(timer);
        if (!scheduled) { scheduled = true; requestAnimationFrame(frame); }
      } else if (wait > 0) {
        // Nothing moves: no animation frames, only a look now and then at what waits for time.
        clearTimeout(timer);
        timer = setTimeout(() => frame(performance.now()), wait);
      }
    };
    Module.tessWake = () => schedule(0);
    window.addEventListener("resize", () => { fitCanvas(Module); schedule(0); });
    schedule(0);
  }

  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) setProgress(0.6 * (Number(m[1]) / Number(m[2])));
    },
    onRuntimeInitialized: async function () {
      const Module = window.Module;
      // The pictures decode while the game loads; the first frame waits for both.
      const pictures = Promise.all([loadFonts(Module), decodePictures(Module)]);
      Module.callMain([]);
      await pictures;
      fitCanvas(Module);
      startLoop(Module);
    },
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
})();
