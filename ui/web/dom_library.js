// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the web platform layer (web_window.cpp): it makes and changes the
// elements the C++ side asks for, measures text with the page's own layout, and hands every
// event to the C++ side, which decides what it means. Linked into the module with
// --js-library.

mergeInto(LibraryManager.library, {
  $VelmorDom: {
    controls: [],         // elements by id (the row of the layout table)
    window: null,         // the main window's element
    client: null,         // its client area
    leftButtonDown: false,
    pointerTarget: null,  // the control a pointer went down on, until it has the focus
    entry: 1,             // how the next focus comes (velmor_focus_entered): the page's start
    ended: false,
    fontFamily: '"Velmor Sans", "DejaVu Sans", sans-serif',
    font: function(pixels, bold) {
      return (bold ? "bold " : "") + pixels + "px " + VelmorDom.fontFamily;
    },
    canvas: null,
    // The names of the keys the C++ side knows (velmor_key), 0 for any other; 9 a key that
    // types a character.
    keyName: function(event) {
      if (event.code === "NumpadDecimal") return 8;
      if (event.key.length === 1 || /^[^\x00-\x7f]$/u.test(event.key)) return 9;
      switch (event.key) {
        case "Tab": return 1;
        case "Enter": return 2;
        case "Escape": return 3;
        case "ArrowLeft": return 4;
        case "ArrowRight": return 5;
        case "ArrowUp": return 6;
        case "ArrowDown": return 7;
      }
      return 0;
    },
    // Runs an exported function that may wait for a box; the end of the program arrives as
    // the runtime's unwinding, which is no failure.
    call: function(name, types, args) {
      var done = function(e) {
        if (e !== "unwind" && !(e instanceof ExitStatus)) throw e;
      };
      try {
        var result = ccall(name, null, types, args, {async: true});
        if (result && result.then) result.then(null, done);
      } catch (e) {
        done(e);
      }
    },
    px: function(value) { return value + "px"; },
    // Runs `change` to the window; a window that then reaches past the viewport gives the
    // page scroll bars, which make the viewport smaller: it is placed once more in what is
    // left (a few times at most, until the next resize).
    keepPlaced: function(change) {
      var root = document.documentElement, width = root.clientWidth, height = root.clientHeight;
      change();
      if ((root.clientWidth !== width || root.clientHeight !== height) && (VelmorDom.placements || 0) < 3) {
        VelmorDom.placements = (VelmorDom.placements || 0) + 1;
        setTimeout(function() { if (!VelmorDom.ended) _velmor_viewport_changed(); }, 0);
      }
    },
  },

  velmor_dom_measure__deps: ["$VelmorDom"],
  velmor_dom_measure: function(pixels, bold, text, size) {
    if (!VelmorDom.canvas) VelmorDom.canvas = document.createElement("canvas").getContext("2d");
    var context = VelmorDom.canvas;
    context.font = VelmorDom.font(pixels, bold);
    var metrics = context.measureText(UTF8ToString(text));
    HEAP32[size >> 2] = Math.ceil(metrics.width);
    HEAP32[(size >> 2) + 1] = Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
  },

  // Width of the widest line and height of `text` wrapped at `maxWidth` (-1: only at its
  // own line breaks) as a box draws it; `breakWords`: inside a word too long for a line too.
  velmor_dom_measure_wrapped__deps: ["$VelmorDom"],
  velmor_dom_measure_wrapped: function(pixels, text, maxWidth, breakWords, size) {
    var block = document.createElement("div");
    block.className = "velmor-box-text";
    block.style.cssText = "position:absolute;visibility:hidden;left:0;top:0;font:" + VelmorDom.font(pixels, false) +
                          (maxWidth < 0 ? ";white-space:pre;width:max-content" : ";width:" + maxWidth + "px") +
                          (breakWords ? ";overflow-wrap:anywhere" : "");
    var run = document.createElement("span");
    run.textContent = UTF8ToString(text);
    block.appendChild(run);
    document.body.appendChild(block);
    var widest = 0;
    var lines = run.getClientRects();
    for (var i = 0; i < lines.length; i++) widest = Math.max(widest, lines[i].width);
    HEAP32[size >> 2] = Math.ceil(widest);
    HEAP32[(size >> 2) + 1] = Math.ceil(block.getBoundingClientRect().height);
    block.remove();
  },

  velmor_dom_scroll_bar_width: function() {
    var probe = document.createElement("div");
    probe.style.cssText = "position:absolute;visibility:hidden;width:100px;height:100px;overflow-y:scroll";
    document.body.appendChild(probe);
    var width = probe.offsetWidth - probe.clientWidth;
    probe.remove();
    return width;
  },

  velmor_dom_viewport: function(size) {
    HEAP32[size >> 2] = document.documentElement.clientWidth;
    HEAP32[(size >> 2) + 1] = document.documentElement.clientHeight;
  },

  // The main window: its title, its outer bounds and its font, each when given (-1: kept).
  // 0 when the page has no place for the window.
  velmor_dom_window__deps: ["$VelmorDom"],
  velmor_dom_window: function(title, left, top, width, height, border, caption, fontPixels) {
    var place = document.getElementById("velmor-desktop");
    if (!place) return 0;
    if (!VelmorDom.window) {
      var frame = document.createElement("section");
      frame.className = "velmor-window";
      frame.hidden = true;
      frame.setAttribute("aria-labelledby", "velmor-window-title");
      var bar = document.createElement("div");
      bar.className = "velmor-caption";
      bar.id = "velmor-window-title";
      var client = document.createElement("div");
      client.className = "velmor-client";
      frame.append(bar, client);
      place.appendChild(frame);
      VelmorDom.window = frame;
      VelmorDom.client = client;
      document.addEventListener("pointerdown", function(event) {
        if (event.button === 0) VelmorDom.leftButtonDown = true;
      }, true);
      document.addEventListener("pointerup", function(event) {
        if (event.button === 0) VelmorDom.leftButtonDown = false;
      }, true);
      window.addEventListener("languagechange", function() { _velmor_settings_changed(); });
      window.addEventListener("resize", function() {
        VelmorDom.placements = 0;
        if (!VelmorDom.ended) _velmor_viewport_changed();
      });
    }
    var style = VelmorDom.window.style;
    style.borderWidth = VelmorDom.px(border);
    VelmorDom.window.firstChild.style.height = VelmorDom.px(caption);
    if (title) VelmorDom.window.firstChild.textContent = UTF8ToString(title);
    if (left >= 0) {
      VelmorDom.keepPlaced(function() {
        style.left = VelmorDom.px(left);
        style.top = VelmorDom.px(top);
        style.width = VelmorDom.px(width);
        style.height = VelmorDom.px(height);
      });
    }
    if (fontPixels > 0) style.font = VelmorDom.font(fontPixels, false);
    return 1;
  },

  // One control: `kind` 0 label, 1 edit, 2 button (form1_layout::ControlKind).
  velmor_dom_create__deps: ["$VelmorDom"],
  velmor_dom_create: function(id, kind, name, text, left, top, width, height, fontPixels, bold, accessibleName,
                              accessibleDescription, selectable) {
    var element;
    var label = UTF8ToString(accessibleName);
    var description = UTF8ToString(accessibleDescription);
    if (kind === 0) {
      element = document.createElement("span");
      element.className = "velmor-label" + (selectable ? " velmor-result" : "");
      element.textContent = UTF8ToString(text);
      element.id = "velmor-" + UTF8ToString(name);
      if (label) {
        // A result: read by its name, its text the value.
        element.setAttribute("role", "textbox");
        element.setAttribute("aria-readonly", "true");
        element.setAttribute("aria-label", label);
      }
    } else if (kind === 1) {
      element = document.createElement("input");
      element.type = "text";
      element.className = "velmor-edit";
      element.autocomplete = "off";
      element.spellcheck = false;
      element.setAttribute("autocapitalize", "off");
      element.setAttribute("inputmode", "decimal");
      if (label) element.setAttribute("aria-label", label);
      element.addEventListener("focus", function() {
        var entry = VelmorDom.pointerTarget === element ? 2 : VelmorDom.entry;
        VelmorDom.pointerTarget = null;
        VelmorDom.entry = 3;
        if (_velmor_focus_entered(id, entry, VelmorDom.leftButtonDown)) element.select();
      });
    } else {
      element = document.createElement("button");
      element.type = "button";
      element.className = "velmor-button";
      element.textContent = UTF8ToString(text);
      element.addEventListener("click", function() {
        if (!VelmorDom.ended) VelmorDom.call("velmor_click", ["number"], [id]);
      });
    }
    if (kind !== 0) {
      // The window's keyboard rules decide the focus; the browser's order is not used.
      element.tabIndex = -1;
      element.addEventListener("pointerdown", function() { VelmorDom.pointerTarget = element; });
      element.addEventListener("keydown", function(event) {
        if (VelmorDom.ended) return;
        var action = _velmor_key(id, VelmorDom.keyName(event), event.shiftKey, event.ctrlKey, event.altKey,
                                 event.metaKey);
        if (action === -1) return;
        event.preventDefault();
        if (action === -2) return;
        var what = action >> 8, target = action & 255;
        if (what === 1) {
          VelmorDom.entry = 0;
          VelmorDom.controls[target].focus();
        } else if (what === 2) {
          VelmorDom.call("velmor_click", ["number"], [target]);
        } else if (what === 3 && !element.readOnly) {
          element.setRangeText(String.fromCharCode(target), element.selectionStart, element.selectionEnd, "end");
          element.dispatchEvent(new Event("input", {bubbles: true}));
        } else if (what === 4) {
          // One character back or on, the selection kept from its anchor when extending.
          var extend = target >= 2, forward = (target & 1) === 1;
          var start = element.selectionStart, end = element.selectionEnd;
          var backward = element.selectionDirection === "backward";
          var focus = backward ? start : end, anchor = backward ? end : start;
          if (!extend && start !== end) focus = forward ? end : start;
          else focus = Math.max(0, Math.min(element.value.length, focus + (forward ? 1 : -1)));
          if (!extend) anchor = focus;
          element.setSelectionRange(Math.min(anchor, focus), Math.max(anchor, focus),
                                    focus < anchor ? "backward" : "forward");
        }
      });
    }
    if (description && kind !== 0) element.setAttribute("aria-description", description);
    element.dataset.control = UTF8ToString(name);
    var style = element.style;
    style.left = VelmorDom.px(left);
    style.top = VelmorDom.px(top);
    style.width = VelmorDom.px(width);
    style.height = VelmorDom.px(height);
    style.font = VelmorDom.font(fontPixels, bold);
    VelmorDom.client.appendChild(element);
    VelmorDom.controls[id] = element;
  },

  // A label's text and its new size; a button's caption (size -1: kept).
  velmor_dom_set_text__deps: ["$VelmorDom"],
  velmor_dom_set_text: function(id, text, width, height) {
    var element = VelmorDom.controls[id];
    element.textContent = UTF8ToString(text);
    if (width >= 0) {
      element.style.width = VelmorDom.px(width);
      element.style.height = VelmorDom.px(height);
    }
  },

  velmor_dom_value__deps: ["$VelmorDom", "malloc"],
  velmor_dom_value: function(id) {
    var value = VelmorDom.controls[id].value;
    var size = lengthBytesUTF8(value) + 1;
    var copy = _malloc(size);
    if (copy) stringToUTF8(value, copy, size);
    return copy;
  },

  velmor_dom_set_value__deps: ["$VelmorDom"],
  velmor_dom_set_value: function(id, text) { VelmorDom.controls[id].value = UTF8ToString(text); },

  velmor_dom_label_for__deps: ["$VelmorDom"],
  velmor_dom_label_for: function(label, field) {
    VelmorDom.controls[field].removeAttribute("aria-label");
    VelmorDom.controls[field].setAttribute("aria-labelledby", VelmorDom.controls[label].id);
  },

  velmor_dom_show_window__deps: ["$VelmorDom"],
  velmor_dom_show_window: function() {
    VelmorDom.keepPlaced(function() { VelmorDom.window.hidden = false; });
    document.documentElement.dataset.ready = "true";
    if (window.performance && performance.mark) performance.mark("velmor-usable");
  },

  velmor_dom_focus__deps: ["$VelmorDom"],
  velmor_dom_focus: function(id) {
    VelmorDom.entry = 1;
    VelmorDom.controls[id].focus();
  },

  // Tells assistive technology the new results, once: a polite live region takes the text.
  velmor_dom_announce: function(text) {
    var region = document.getElementById("velmor-announce");
    if (!region) return;
    var message = UTF8ToString(text);
    region.textContent = "";
    setTimeout(function() { region.textContent = message; }, 50);
  },

  // A box, modal over the page, laid out by the C++ side's geometry; returns when closed.
  velmor_dom_box__deps: ["$VelmorDom"],
  velmor_dom_box: function(kind, caption, text, geometry, border, bar, fontPixels) {
    var g = [];
    for (var i = 0; i < 18; i++) g.push(HEAP32[(geometry >> 2) + i]);
    var captionText = UTF8ToString(caption), message = UTF8ToString(text);
    return Asyncify.handleSleep(function(wakeUp) {
      var previous = document.activeElement;
      var box = document.createElement("dialog");
      box.className = "velmor-box" + (kind ? " velmor-error-box" : "");
      var number = (VelmorDom.boxes = (VelmorDom.boxes || 0) + 1);
      box.setAttribute("aria-labelledby", "velmor-box-caption-" + number);
      box.setAttribute("aria-describedby", "velmor-box-text-" + number);
      if (kind) box.setAttribute("role", "alertdialog");
      box.style.cssText = "left:" + g[0] + "px;top:" + g[1] + "px;border-width:" + border + "px;font:" +
                          VelmorDom.font(fontPixels, false);
      var head = document.createElement("div");
      head.className = "velmor-caption";
      head.id = "velmor-box-caption-" + number;
      head.style.height = VelmorDom.px(bar);
      head.textContent = captionText;
      var client = document.createElement("div");
      client.className = "velmor-box-client";
      client.style.width = VelmorDom.px(g[2]);
      client.style.height = VelmorDom.px(g[3]);
      var body = document.createElement("div");
      body.className = "velmor-box-text";
      body.id = "velmor-box-text-" + number;
      body.style.cssText = "left:" + g[4] + "px;top:" + g[5] + "px;width:" + g[6] + "px;height:" + g[7] + "px";
      if (kind) {
        // The error box's text: wrapped at the width the rules chose, inside a word too; its
        // area scrolls when the text is higher than the screen allows.
        var lines = document.createElement("div");
        lines.style.cssText = "width:" + g[16] + "px;overflow-wrap:anywhere";
        lines.textContent = message;
        body.appendChild(lines);
        body.style.overflowY = g[17] ? "scroll" : "hidden";
        body.style.overflowX = "hidden";
      } else {
        body.textContent = message;
      }
      var ok = document.createElement("button");
      ok.type = "button";
      ok.className = "velmor-button";
      ok.textContent = "OK";
      ok.style.cssText = "left:" + g[8] + "px;top:" + g[9] + "px;width:" + g[10] + "px;height:" + g[11] + "px";
      client.append(body, ok);
      if (kind) {
        var icon = document.createElement("span");
        icon.className = "velmor-error-icon";
        icon.style.cssText = "left:" + g[12] + "px;top:" + g[13] + "px;width:" + g[14] + "px;height:" + g[15] + "px";
        icon.setAttribute("role", "img");
        icon.setAttribute("aria-label", "Fehler");
        client.appendChild(icon);
      }
      box.append(head, client);
      var closed = false;
      var close = function() {
        if (closed) return;
        closed = true;
        box.close();
        box.remove();
        if (previous && previous.isConnected && !VelmorDom.ended) {
          VelmorDom.entry = 1;  // the window active again gives the focus back
          previous.focus();
        }
        wakeUp();
      };
      ok.addEventListener("click", close);
      // Esc closes the box only as the box's rules say; never by the browser's own.
      box.addEventListener("cancel", function(event) { event.preventDefault(); });
      box.addEventListener("keydown", function(event) {
        var key = event.key === "Enter" ? 1 : event.key === "Escape" ? 2 : 0;
        if (!key) return;
        event.preventDefault();
        if (_velmor_box_key(key, event.shiftKey, event.ctrlKey, event.altKey)) close();
      });
      document.body.appendChild(box);
      box.showModal();
      ok.focus();
    });
  },

  // The end: the window is no more; the page says so and keeps the exit code.
  velmor_dom_end__deps: ["$VelmorDom"],
  velmor_dom_end: function(exitCode) {
    VelmorDom.ended = true;
    var boxes = document.querySelectorAll("dialog");
    for (var i = 0; i < boxes.length; i++) boxes[i].remove();
    if (VelmorDom.window) VelmorDom.window.remove();
    var notice = document.getElementById("velmor-ended");
    if (notice) {
      // Where the window was, the page says that the program has ended; a screen reader
      // reads it where the focus now is.
      notice.hidden = false;
      notice.tabIndex = -1;
      notice.focus();
    }
    document.documentElement.dataset.exitCode = String(exitCode);
  },
});
