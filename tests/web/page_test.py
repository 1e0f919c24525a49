#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in headless Chromium as a person meets it, over WebDriver with real key and
mouse events:

  page_test.py sessions LANGUAGE SITE  plays tests/desktop/sessions.tsv (the table the desktop
                                       windows are held to) in a browser whose language is
                                       LANGUAGE: "de-DE" types and reads ",", "en-US" "."
  page_test.py keyboard SITE           the keyboard rules: tab order, selection on entry by
                                       keyboard and none by a click, the keypad's decimal key,
                                       Enter and Esc on the window and in the boxes
  page_test.py language-change SITE    the browser's language changes under the open page: the
                                       next solve uses its decimal symbol
  page_test.py offline SITE            one visit, then the server gone: the page still opens
                                       from what its service worker keeps, and solves
  page_test.py file SINGLE_FILE        the single file opened from disk (file://) solves
  page_test.py last-resort SITE        a page without a place for the window: the start fails
                                       into the last-resort box, then exit code 1
  page_test.py screenshot SITE PNG     the window after solving x² − 3x + 2 = 0
  page_test.py startup SITE [RUNS]     time to a usable window against an empty page served
                                       the same way (medians of paired loads)

Every site is served by scripts/web-serve, which forbids HTTP caching.
Exit code 0: passed; 1: failed.
"""

import os
import shutil
import statistics
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.stdout.reconfigure(line_buffering=True)
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))

import page_driver as pd  # noqa: E402
from page_driver import Keys, StepFailure, wait_for  # noqa: E402

SEPARATORS = {"de-DE": ",", "en-US": "."}


def focused(driver):
    return driver.execute_script("return document.activeElement && document.activeElement.dataset.control || null")


def selection(driver, name):
    return tuple(driver.execute_script(
        f"var e = document.querySelector('[data-control={name}]'); return [e.selectionStart, e.selectionEnd]"))


def rect(driver, selector):
    return tuple(round(v) for v in driver.execute_script(
        "var r = document.querySelector(arguments[0]).getBoundingClientRect(); return [r.left, r.top, r.width, r.height]",
        selector))


def viewport(driver):
    return tuple(driver.execute_script(
        "return [document.documentElement.clientWidth, document.documentElement.clientHeight]"))


def shipped_fonts(driver):
    """The weights of the page's own faces that the browser has loaded (this machine has
    DejaVu installed too, so only this tells that the shipped ones are used)."""
    return sorted(driver.execute_script(
        "return [...document.fonts].filter(f => f.family.includes('Velmor Sans') && f.status === 'loaded')"
        ".map(f => f.weight)"))


def expect(what, expected, seen):
    if expected != seen:
        raise StepFailure(f"{what}: expected {expected!r}, saw {seen!r}")
    print(f"ok   {what}")


def open_page(driver, address):
    driver.get(address)
    pd.wait_until_ready(driver)
    return pd.PageWindow(driver)


def sessions(language, site):
    import atspi_sessions_test as player  # the table's reader and steps, shared with the desktop
    sep = SEPARATORS[language]
    table = player.sessions(sep)
    server = pd.Server(site)
    driver = pd.browser(language)
    failures = 0
    try:
        for session in table:
            try:
                window = open_page(driver, server.address)
                expect("the page reads the decimal symbol of the browser's language", sep,
                       driver.execute_script("return new Intl.NumberFormat(navigator.languages[0])"
                                             ".formatToParts(1.5).find(p => p.type == 'decimal').value"))
                program = pd.PageProgram(window)
                for step in session.steps:
                    step.run(window, program)
                print(f"ok   session '{session.name}'")
            except StepFailure as failure:
                failures += 1
                print(f"FAIL session '{session.name}': {failure}")
    finally:
        driver.quit()
        server.stop()
    return failures == 0


def keyboard(site):
    server = pd.Server(site)
    driver = pd.browser("de-DE")
    try:
        window = open_page(driver, server.address)
        actions = lambda: pd.ActionChains(driver)  # noqa: E731
        expect("the focus at start", "Edit1", focused(driver))
        expect("the shipped fonts are loaded", ["bold", "normal"], shipped_fonts(driver))
        expect("the window's outer bounds", (200, 108, 544, 375), rect(driver, ".velmor-window"))
        expect("the controls' bounds in the client area (Label1, Edit1, Button3)",
               [[72, 16], [32, 72, 73, 21], [392, 192, 97, 25]], driver.execute_script("""
                 var c = document.querySelector('.velmor-client').getBoundingClientRect();
                 var at = n => document.querySelector('[data-control=' + n + ']').getBoundingClientRect();
                 var l = at('Label1'), e = at('Edit1'), b = at('Button3');
                 return [[l.left - c.left, l.top - c.top],
                         [e.left - c.left, e.top - c.top, e.width, e.height],
                         [b.left - c.left, b.top - c.top, b.width, b.height]];"""))
        visited = []
        for _ in range(6):
            actions().send_keys(Keys.TAB).perform()
            visited.append(focused(driver))
        expect("Tab six times", ["Edit2", "Edit3", "Button1", "Button2", "Button3", "Edit1"], visited)
        actions().key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        expect("Shift+Tab from Edit1", "Button3", focused(driver))
        actions().key_down(Keys.CONTROL).send_keys(Keys.TAB).key_up(Keys.CONTROL).perform()
        expect("Ctrl+Tab does nothing", "Button3", focused(driver))
        actions().send_keys(Keys.DOWN).perform()
        expect("Down on Button3", "Edit1", focused(driver))
        actions().send_keys(Keys.TAB, Keys.TAB, Keys.TAB).perform()
        expect("Tab three times from Edit1", "Button1", focused(driver))
        actions().send_keys(Keys.UP).perform()
        expect("Up on Button1", "Edit3", focused(driver))

        # Typing: the keypad's decimal key gives the decimal symbol whatever the key sends.
        actions().click(window.control("Edit1")).send_keys("1").perform()
        actions().click(window.control("Edit2")).send_keys("-3", Keys.DECIMAL, "0").perform()
        actions().click(window.control("Edit3")).send_keys("2").perform()
        expect("the keypad's decimal key types ','", ("1", "-3,0", "2"), window.field_texts())
        # A click into a field selects nothing; entering it by keyboard selects all of it.
        actions().click(window.control("Edit2")).perform()
        start, end = selection(driver, "Edit2")
        expect("a click selects nothing", True, start == end)
        actions().send_keys(Keys.TAB).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        expect("Shift+Tab into a field selects its text", (0, 4), selection(driver, "Edit2"))
        actions().send_keys("7").perform()
        expect("typing replaces the selected text", "7", window.field_texts()[1])
        actions().send_keys(Keys.BACKSPACE, "-3").perform()
        # Up and Down in a field move the caret like Left and Right.
        actions().send_keys(Keys.UP, "0").perform()
        expect("Up moves the caret one character back", "-03", window.field_texts()[1])
        actions().send_keys(Keys.DELETE).perform()
        expect("the caret stood after the 0", "-0", window.field_texts()[1])
        actions().send_keys(Keys.BACKSPACE, "3").perform()

        # Enter in a field and Esc anywhere run nothing; Enter on a button presses it.
        actions().send_keys(Keys.ENTER, Keys.ESCAPE).perform()
        time.sleep(0.3)
        expect("Enter and Esc in a field run nothing", ("", "", "", ""), window.result_texts())
        actions().send_keys(Keys.TAB).perform()
        expect("Tab from Edit2", "Edit3", focused(driver))
        actions().send_keys(Keys.TAB, Keys.ESCAPE).perform()
        time.sleep(0.3)
        expect("Esc on a button runs nothing", ("", "", "", ""), window.result_texts())
        actions().key_down(Keys.SHIFT).send_keys(Keys.ENTER).key_up(Keys.SHIFT).perform()
        time.sleep(0.3)
        expect("Shift+Enter on a button runs nothing", ("", "", "", ""), window.result_texts())
        # What the polite live region says, each text it takes.
        driver.execute_script("""
            window.announced = [];
            new MutationObserver(() => { var t = document.getElementById('velmor-announce').textContent;
                                         if (t) announced.push(t); })
              .observe(document.getElementById('velmor-announce'), {childList: true, characterData: true, subtree: true});""")
        actions().send_keys(Keys.ENTER).perform()
        wait_for(lambda: window.result_texts()[3] != "", pd.STEP_TIMEOUT, lambda: window.describe_screen())
        expect("Enter on Lösung solves", ("0,2500", "2,0000", "1,0000", "genau 2 Lösungen"), window.result_texts())
        time.sleep(0.5)
        expect("a screen reader is told the results once",
               ["Diskriminante = 0,2500; x1 = 2,0000; x2 = 1,0000; Ergebnis = genau 2 Lösungen"],
               driver.execute_script("return announced"))
        expect("the one live region of the page is polite", [["velmor-announce", "polite"]], driver.execute_script(
            "return [...document.querySelectorAll('[aria-live], [role=status], [role=log], [role=alert], output')]"
            ".map(e => [e.id, e.getAttribute('aria-live')])"))
        expect("the focus stays on the button", "Button1", focused(driver))

        # The hint box: only plain Enter and Esc close it.
        actions().click(window.control("Edit1")).send_keys(Keys.BACK_SPACE, "0").perform()
        window.control("Button1").click()
        box = window.wait_for_box()
        expect("the hint box", ("velmor", ["a muss ungleich Null sein!"], ["OK"]),
               (box.caption, box.texts, [b.name for b in box.buttons]))
        (width, height), (left, top, outer_width, outer_height) = viewport(driver), rect(driver, "dialog[open]")
        expect("the hint box is centred on the screen (each half rounded down)",
               (width // 2 - outer_width // 2, height // 2 - outer_height // 2), (left, top))
        for modifier in (Keys.SHIFT, Keys.CONTROL, Keys.ALT):
            for key in (Keys.ENTER, Keys.ESCAPE):
                actions().key_down(modifier).send_keys(key).key_up(modifier).perform()
        time.sleep(0.3)
        expect("Enter and Esc with Shift, Ctrl or Alt leave the box up", 1, len(window.open_boxes()))
        expect("Edit1 is not marked while the box is up", "0", window.field_texts()[0])
        actions().send_keys(Keys.ENTER).perform()
        window.wait_until_no_box()
        expect("Enter closes the hint box, then Edit1 reads Fehler", "Fehler", window.field_texts()[0])
        expect("the focus is back on the button", "Button1", focused(driver))
        # The error box: Esc closes it; the window keeps its texts.
        actions().send_keys(Keys.ENTER).perform()
        box = window.wait_for_box()
        expect("the error box", ("alert", ["'Fehler' ist kein gültiger Fließkommawert."], ["Fehler"]),
               (box.role, box.texts, box.icons))
        (width, height), (left, top, outer_width, outer_height) = viewport(driver), rect(driver, "dialog[open]")
        expect("the error box is centred in the viewport (an odd pixel right and below)",
               ((width - outer_width) // 2, (height - outer_height) // 2), (left, top))
        actions().send_keys(Keys.ESCAPE).perform()
        window.wait_until_no_box()
        expect("after the error box the results stay", ("0,2500", "2,0000", "1,0000", "genau 2 Lösungen"),
               window.result_texts())
        # The results can be selected with the mouse and copied.
        label = window.control("Label13")
        actions().double_click(label).perform()
        expect("a result is selectable", "2,0000",
               driver.execute_script("return String(getSelection()).trim()"))
        driver.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"],
                                                            "origin": server.address.rstrip("/")})
        actions().key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
        expect("Ctrl+C copies it", "2,0000", driver.execute_async_script(
            "var done = arguments[0]; navigator.clipboard.readText().then(t => done(t.trim()), e => done(String(e)))"))
        # "Ende" from the keyboard: Right and Down walk the buttons.
        actions().click(window.control("Edit3")).send_keys(Keys.TAB, Keys.RIGHT, Keys.DOWN).perform()
        expect("Right, Down from Button1", "Button3", focused(driver))
        actions().send_keys(Keys.ENTER).perform()
        expect("Enter on Ende ends with exit code 0", 0, pd.PageProgram(window).wait(pd.STEP_TIMEOUT))
        return True
    except StepFailure as failure:
        print(f"FAIL {failure}")
        return False
    finally:
        driver.quit()
        server.stop()


def language_change(site):
    """The browser's language changed while the page is open: the next solve reads and writes
    the new decimal symbol, as the desktop does on a change of its settings."""
    server = pd.Server(site)
    driver = pd.browser("de-DE")
    try:
        window = open_page(driver, server.address)
        solve_once(window, ",")
        user_agent = driver.execute_script("return navigator.userAgent")
        driver.execute_cdp_cmd("Emulation.setUserAgentOverride", {"userAgent": user_agent, "acceptLanguage": "en-US"})
        wait_for(lambda: driver.execute_script("return navigator.languages[0]") == "en-US", pd.STEP_TIMEOUT,
                 lambda: "the browser's language did not change")
        # DevTools' override changes the languages but sends no event; the browser sends it
        # when its user changes them, and so does the test here.
        driver.execute_script("window.dispatchEvent(new Event('languagechange'))")
        window.type_text("b", "-2.5")
        window.type_text("c", "1")
        window.press("Lösung")
        expected = ("0.5625", "2.0000", "0.5000", "genau 2 Lösungen")
        wait_for(lambda: window.result_texts() == expected, pd.STEP_TIMEOUT, lambda: window.describe_screen())
        print("ok   a change of the browser's language is read at once")
        return True
    except StepFailure as failure:
        print(f"FAIL {failure}")
        return False
    finally:
        driver.quit()
        server.stop()


def solve_once(window, sep):
    for field, text in (("a", "1"), ("b", "-3"), ("c", "2")):
        window.type_text(field, text)
    window.press("Lösung")
    expected = (f"0{sep}2500", f"2{sep}0000", f"1{sep}0000", "genau 2 Lösungen")
    wait_for(lambda: window.result_texts() == expected, pd.STEP_TIMEOUT, lambda: window.describe_screen())


def offline(site):
    profile = tempfile.mkdtemp(prefix="velmor-offline-")
    server = pd.Server(site)
    driver = pd.browser("de-DE", profile=profile)
    try:
        open_page(driver, server.address)
        # The service worker has taken over and kept every file of the site.
        wait_for(lambda: driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(() => caches.keys()).then(names =>
              Promise.all(names.map(n => caches.open(n).then(c => c.keys())))).then(lists =>
              done(navigator.serviceWorker.controller !== null && lists.flat().length >= 10)).catch(() => done(false));
        """), 30, lambda: "the service worker did not keep the site")
        print("ok   the service worker keeps the site")
        server.stop()
        reachable = driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            fetch(location.href + 'nothing-here', {cache: 'no-store'}).then(() => done(true), () => done(false));""")
        expect("the server is gone", False, reachable)
        window = open_page(driver, server.address)
        solve_once(window, ",")
        print("ok   offline: the page opens and solves")
        return True
    except StepFailure as failure:
        print(f"FAIL {failure}")
        return False
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)


def single_file(path):
    # A small screen: the window moves, without shrinking, to lie inside the viewport.
    driver = pd.browser("en-US", width=640, height=512)
    try:
        window = open_page(driver, "file://" + os.path.abspath(path))
        def placed():
            width, height = viewport(driver)
            return (max(0, min(200, width - 544)), max(0, min(108, height - 375)), 544, 375)
        wait_for(lambda: rect(driver, ".velmor-window") == placed(), pd.STEP_TIMEOUT,
                 lambda: f"the window lies at {rect(driver, '.velmor-window')} in a viewport of {viewport(driver)}")
        print("ok   the window moved into a small viewport")
        expect("the fonts inside the single file are loaded", ["bold", "normal"], shipped_fonts(driver))
        solve_once(window, ".")
        print("ok   the single file from disk solves")
        # The longest text the conversion message echoes is shown whole, inside the viewport,
        # and can be selected; one character more gives the message of its own.
        for length, message in ((4061, "'" + "x" * 4061 + "' ist kein gültiger Fließkommawert."),
                                (4062, "Format-Ergebnis länger als 4096 Zeichen.")):
            driver.execute_script("var e = document.querySelector('[data-control=Edit2]'); e.value = arguments[0];"
                                  "e.dispatchEvent(new Event('input'))", "x" * length)
            window.press("Lösung")
            box = window.wait_for_box()
            expect(f"a field of {length} characters: the error box's text", message, box.texts[0])
            left, top, width, height = rect(driver, "dialog[open]")
            view_width, view_height = viewport(driver)
            expect(f"a field of {length} characters: the box lies inside the viewport", True,
                   left >= 0 and top >= 0 and left + width <= view_width and top + height <= view_height)
            expect(f"a field of {length} characters: the text can be selected", "text", driver.execute_script(
                "return getComputedStyle(document.querySelector('dialog[open] .velmor-box-text')).userSelect"))
            window.press_box_button(box)
            window.wait_until_no_box()
        return True
    except StepFailure as failure:
        print(f"FAIL {failure}")
        return False
    finally:
        driver.quit()


def last_resort(site):
    folder = tempfile.mkdtemp(prefix="velmor-site-")
    copy = os.path.join(folder, "site")
    shutil.copytree(site, copy)
    index = os.path.join(copy, "index.html")
    with open(index, encoding="utf-8") as page:
        text = page.read()
    with open(index, "w", encoding="utf-8") as page:
        page.write(text.replace('<div id="velmor-desktop"></div>', ""))
    server = pd.Server(copy)
    driver = pd.browser("de-DE")
    try:
        driver.get(server.address)
        window = pd.PageWindow(driver)
        box = window.wait_for_box()
        expect("the last-resort box", ("Anwendungsfehler", ["OK"], ["Fehler"]),
               (box.caption, [b.name for b in box.buttons], box.icons))
        expect("its text names the failure", True,
               box.texts[0].startswith("Exception ") and box.texts[0].endswith("\nRessource TForm1 nicht gefunden."))
        expect("no exit code while the box is up", None, window.exit_code())
        window.press_box_button(box)
        expect("after the box the program ends with exit code 1", 1, pd.PageProgram(window).wait(pd.STEP_TIMEOUT))
        return True
    except StepFailure as failure:
        print(f"FAIL {failure}")
        return False
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


def screenshot(site, png):
    server = pd.Server(site)
    driver = pd.browser("de-DE", width=800, height=600)
    try:
        window = open_page(driver, server.address)
        solve_once(window, ",")
        window.control("Button1").click()  # the focus on "Lösung", as after a click
        with open(png, "wb") as target:
            target.write(driver.find_element(pd.By.CSS_SELECTOR, ".velmor-window").screenshot_as_png)
        print(f"wrote {png}")
        return True
    finally:
        driver.quit()
        server.stop()


def startup(site, runs=15):
    """Milliseconds from the start of navigation to the usable window, against the same for
    an empty page from the same server (its load event), in alternating pairs."""
    folder = tempfile.mkdtemp(prefix="velmor-startup-")
    shutil.copytree(site, os.path.join(folder, "site"))
    with open(os.path.join(folder, "site", "empty.html"), "w", encoding="utf-8") as empty:
        empty.write("<!DOCTYPE html><html lang=de><meta charset=utf-8><title>leer</title></html>\n")
    server = pd.Server(os.path.join(folder, "site"))
    driver = pd.browser("de-DE")
    page, empty = [], []
    try:
        # Without a service worker both are fetched from the server every time.
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        for run in range(runs + 2):
            driver.get(server.address + "empty.html")
            time.sleep(0.05)
            empty_ms = driver.execute_script(
                "var n = performance.getEntriesByType('navigation')[0]; return n.loadEventEnd")
            driver.get(server.address + "index.html")
            pd.wait_until_ready(driver)
            page_ms = driver.execute_script("return performance.getEntriesByName('velmor-usable')[0].startTime")
            if run >= 2:  # the first loads warm the browser up
                page.append(page_ms)
                empty.append(empty_ms)
        ratio = statistics.median(page) / statistics.median(empty)
        print(f"usable window: median {statistics.median(page):.1f} ms; empty page: median "
              f"{statistics.median(empty):.1f} ms; ratio {ratio:.2f} ({runs} paired loads)")
        return True
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


def main(argv):
    commands = {
        "sessions": (2, lambda a: sessions(a[0], a[1])),
        "keyboard": (1, lambda a: keyboard(a[0])),
        "offline": (1, lambda a: offline(a[0])),
        "language-change": (1, lambda a: language_change(a[0])),
        "file": (1, lambda a: single_file(a[0])),
        "last-resort": (1, lambda a: last_resort(a[0])),
        "screenshot": (2, lambda a: screenshot(a[0], a[1])),
        "startup": (1, lambda a: startup(a[0], *(int(x) for x in a[1:]))),
    }
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 < commands[argv[1]][0]:
        print(__doc__, file=sys.stderr)
        return 2
    return 0 if commands[argv[1]][1](argv[2:]) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
