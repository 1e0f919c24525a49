# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in headless Chromium over WebDriver, as the web tests meet it: a browser with a
language of its own, the site served by scripts/web-serve (which forbids HTTP caching), and
a window driver with the methods the session player of tests/desktop calls, working through
real key and mouse events and reading the page's test contract (data-control, the open
<dialog> with aria-labelledby, aria-describedby and one button "OK", the exit code on the
document's root element)."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "desktop"))
from waiting import StepFailure, wait_for  # noqa: E402  (shared with the desktop's player)

STEP_TIMEOUT = 10


def _die_with_parent():
    """The server ends with the test that started it, however the test ends."""
    import ctypes
    import signal
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class Server:
    """scripts/web-serve on a free port of 127.0.0.1, until stopped."""

    def __init__(self, folder):
        self.process = subprocess.Popen(["/usr/bin/python3", os.path.join(ROOT, "scripts", "web-serve"), folder],
                                        stdout=subprocess.PIPE, text=True, preexec_fn=_die_with_parent)
        self.address = self.process.stdout.readline().strip()
        if not self.address.startswith("http://127.0.0.1:"):
            raise StepFailure(f"the server did not start: {self.address!r}")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


def browser(language, profile=None, width=1280, height=1024):
    """Headless Chromium whose first language is `language` ("de-DE"): the browser's
    accepted languages are set in its preferences, which is what navigator.languages reads."""
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--lang={language}", f"--window-size={width},{height}", "--force-device-scale-factor=1",
                 "--disable-extensions"):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root with it
    profile = profile or tempfile.mkdtemp(prefix="velmor-chromium-")
    options.add_argument(f"--user-data-dir={profile}")
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    service = Service(executable_path=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    driver = webdriver.Chrome(options=options, service=service)
    driver.set_window_size(width, height)
    return driver


def wait_until_ready(driver, timeout=30):
    wait_for(lambda: driver.execute_script(
        "return document.documentElement.dataset.ready === 'true' || 'exitCode' in document.documentElement.dataset"),
        timeout, lambda: "the page did not become usable: " + driver.execute_script(
            "return document.body.innerText"))


class Box:
    def __init__(self, modal, role, caption, texts, icons, buttons):
        self.modal, self.role, self.caption, self.texts, self.icons, self.buttons = (
            modal, role, caption, texts, icons, buttons)

    def describe(self):
        return (f"{'modal ' if self.modal else ''}{self.role} '{self.caption}' saying {self.texts} with icons "
                f"{self.icons} and buttons {[b.name for b in self.buttons]}")


class BoxButton:
    def __init__(self, element):
        self.element = element
        self.name = element.text


class PageWindow:
    """The window of the page, through the test contract and real input events."""

    FIELDS = ("Edit1", "Edit2", "Edit3")
    RESULTS = ("Label12", "Label13", "Label14", "Label15")

    def __init__(self, driver):
        self.driver = driver

    def control(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-control="{name}"]')

    def button(self, caption):
        for element in self.driver.find_elements(By.CSS_SELECTOR, ".velmor-window button[data-control]"):
            if element.text == caption:
                return element
        raise StepFailure(f"no button '{caption}'")

    def field_texts(self):
        return tuple(self.control(name).get_property("value") for name in self.FIELDS)

    def result_texts(self):
        return tuple(self.control(name).get_property("textContent") for name in self.RESULTS)

    def describe_screen(self):
        boxes = [b.describe() for b in self.open_boxes()]
        return f"fields {self.field_texts()}, results {self.result_texts()}, boxes {boxes}"

    def type_text(self, field, text):
        """Clicks into the field, selects its text with the keyboard and types over it, key
        by key; an empty text deletes it."""
        element = self.control({"a": "Edit1", "b": "Edit2", "c": "Edit3"}[field])
        ActionChains(self.driver).click(element).perform()
        element.send_keys(Keys.CONTROL, "a")
        element.send_keys(Keys.DELETE)
        if text:
            element.send_keys(text)
        wait_for(lambda: element.get_property("value") == text, STEP_TIMEOUT,
                 lambda: f"field {field} reads {element.get_property('value')!r}, not {text!r}")

    def press(self, caption):
        """A real mouse click on the button."""
        ActionChains(self.driver).click(self.button(caption)).perform()

    def press_refused(self, caption):
        """Tries to press a button of the main window while a box is up: the page behind a
        modal box is inert, so what lies at the button's place is not the button, and a real
        click there lands on the box's backdrop and starts nothing."""
        element = self.button(caption)
        hit = self.driver.execute_script("""
            var r = arguments[0].getBoundingClientRect();
            var at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            return [arguments[0].matches(':modal') || !!arguments[0].closest('[inert]') ||
                    document.querySelector('dialog:modal') !== null, at === arguments[0]];""", element)
        if not hit[0] or hit[1]:
            raise StepFailure(f"'{caption}' can be reached while a box is up")
        self.press_and_wait_until_up(caption)
        if self.driver.execute_script("return document.activeElement") == element:
            raise StepFailure(f"'{caption}' took the focus while a box is up")

    def press_and_wait_until_up(self, caption):
        """A click where the button is, past the box that is up: it lands on the box's
        backdrop, as a person's click would."""
        element = self.button(caption)
        try:
            ActionChains(self.driver).move_to_element(element).click().perform()
        except WebDriverException:
            pass
        time.sleep(0.2)

    # The X keysyms the desktop's session player names keys by.
    KEYSYMS = {0xFF1B: Keys.ESCAPE, 0xFF0D: Keys.ENTER, 0xFF09: Keys.TAB}

    def press_key(self, key):
        """A real key press on whatever has the focus; `key` a WebDriver key or an X keysym."""
        ActionChains(self.driver).send_keys(self.KEYSYMS.get(key, key)).perform()

    def open_boxes(self):
        boxes = []
        for dialog in self.driver.find_elements(By.CSS_SELECTOR, "dialog[open]"):
            caption = self.driver.find_element(By.ID, dialog.get_attribute("aria-labelledby"))
            text = self.driver.find_element(By.ID, dialog.get_attribute("aria-describedby"))
            icons = [icon.get_attribute("aria-label") for icon in dialog.find_elements(By.CSS_SELECTOR, '[role="img"]')]
            role = "alert" if dialog.get_attribute("role") == "alertdialog" else "dialog"
            buttons = [BoxButton(b) for b in dialog.find_elements(By.TAG_NAME, "button")]
            # Modal: opened with showModal(), the rest of the page inert behind it.
            modal = self.driver.execute_script("return arguments[0].matches(':modal')", dialog)
            boxes.append(Box(modal, role, caption.get_property("textContent"), [text.get_property("textContent")],
                             icons, buttons))
        return boxes

    def wait_for_box(self):
        wait_for(lambda: self.open_boxes(), STEP_TIMEOUT, lambda: f"no box opened; screen: {self.describe_screen()}")
        return self.open_boxes()[0]

    def wait_until_no_box(self):
        wait_for(lambda: not self.open_boxes(), STEP_TIMEOUT, lambda: f"the box stays; {self.describe_screen()}")

    def press_box_button(self, box):
        ActionChains(self.driver).click(box.buttons[0].element).perform()

    def exit_code(self):
        return self.driver.execute_script("return document.documentElement.dataset.exitCode ?? null")

    def usable_controls(self):
        """The controls a person could still reach: shown, enabled, not inert."""
        return self.driver.execute_script("""
            return [...document.querySelectorAll('[data-control]')].filter(e =>
              e.isConnected && e.offsetParent !== null && !e.disabled && !e.closest('[inert]'))
              .map(e => e.dataset.control);""")

    def check_tree(self):
        """What assistive technology meets: the window named by its title, the fields by
        their captions, the results by their names, the buttons by their captions, the
        page's language German."""
        driver = self.driver
        expected = {"Edit1": ("textbox", "a"), "Edit2": ("textbox", "b"), "Edit3": ("textbox", "c"),
                    "Label12": ("textbox", "Diskriminante"), "Label13": ("textbox", "x1"),
                    "Label14": ("textbox", "x2"), "Label15": ("textbox", "Ergebnis"),
                    "Button1": ("button", "Lösung"), "Button2": ("button", "Neue Rechnung"),
                    "Button3": ("button", "Ende")}
        seen = {name: (self.control(name).aria_role, self.control(name).accessible_name) for name in expected}
        if seen != expected:
            raise StepFailure(f"accessible roles and names {seen}, expected {expected}")
        window = driver.find_element(By.CSS_SELECTOR, ".velmor-window")
        if (window.aria_role, window.accessible_name) != ("region", "Quadratische Gleichung"):
            raise StepFailure(f"the window reads as {(window.aria_role, window.accessible_name)}")
        if driver.execute_script("return document.documentElement.lang") != "de":
            raise StepFailure("the page's language is not de")
        names = driver.execute_script("return [...document.querySelectorAll('[data-control]')].map(e => e.dataset.control)")
        if sorted(names) != sorted([f"Label{i}" for i in range(1, 16)] + ["Edit1", "Edit2", "Edit3", "Button1", "Button2", "Button3"]):
            raise StepFailure(f"the controls are {names}")


class PageProgram:
    """The program's end as the page shows it: the exit code on the root element."""

    def __init__(self, window):
        self.window = window

    def wait(self, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            code = self.window.exit_code()
            if code is not None:
                usable = self.window.usable_controls()
                if usable:
                    raise StepFailure(f"controls still usable after the end: {usable}")
                return int(code)
            time.sleep(0.05)
        raise subprocess.TimeoutExpired("page", timeout)
