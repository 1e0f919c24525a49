// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Before the program starts: its fonts are loaded (the window is measured in them), and the
// service worker keeps the site for visits without a network. The program's end arrives as
// the runtime's unwinding, which is no failure of the page.
var Module = {
  preRun: [function() {
    addRunDependency("fonts");
    var faces = ['12px "Velmor Sans"', 'bold 12px "Velmor Sans"'];
    Promise.all(faces.map(function(face) { return document.fonts.load(face); }))
      .catch(function() {})
      .then(function() { removeRunDependency("fonts"); });
  }],
};
window.addEventListener("error", function(event) {
  if (event.error === "unwind") event.preventDefault();
});
window.addEventListener("unhandledrejection", function(event) {
  if (event.reason === "unwind") event.preventDefault();
});
if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
  navigator.serviceWorker.register("sw.js").catch(function() {});
}
