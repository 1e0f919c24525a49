# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Bounded waiting for a condition, and the failure of a test step."""

import time

POLL_SECONDS = 0.02


class StepFailure(Exception):
    """A step of a session did not see what it expected."""


def wait_for(condition, timeout, describe):
    """Polls `condition` until it returns a true value and returns that value; on timeout
    raises StepFailure with `describe()`, which tells what was seen instead. A StepFailure
    raised by `condition` ends the wait at once."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except StepFailure:
            raise
        except Exception:  # an object that went away between two calls: look again
            value = None
        if value:
            return value
        if time.monotonic() >= deadline:
            raise StepFailure(describe())
        time.sleep(POLL_SECONDS)
