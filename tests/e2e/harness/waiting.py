"""Polling with a deadline: the only way tests synchronise with a program."""
import os
import time


class WaitTimeout(AssertionError):
    """A condition did not become true in time."""


class StopWaiting(AssertionError):
    """Raised by a predicate when waiting longer cannot help (the program died)."""


def timeout_scale():
    """E2E_TIMEOUT_SCALE (default 1): slow runs (programs under an emulator) stretch every wait."""
    value = os.environ.get("E2E_TIMEOUT_SCALE", "").strip()
    if not value:
        return 1.0
    try:
        scale = float(value)
    except ValueError:
        raise ValueError(f"E2E_TIMEOUT_SCALE must be a number, not {value!r}") from None
    if not scale > 0:
        raise ValueError(f"E2E_TIMEOUT_SCALE must be positive, not {value!r}")
    return scale


def scaled(seconds):
    """A timeout in seconds, stretched by E2E_TIMEOUT_SCALE."""
    return seconds * timeout_scale()


def wait_until(predicate, timeout=5.0, what=None, interval=0.02):
    """Poll `predicate` until it returns a truthy value and return that value.

    `timeout` is in seconds at native speed; E2E_TIMEOUT_SCALE multiplies it.
    `what` names the condition in the failure message; it may be a callable
    so the message can show the state at the moment of failure.
    Exceptions raised by the predicate count as "not yet" (an accessible may
    vanish while a window is rebuilt); the last one is reported on timeout.
    StopWaiting ends the wait at once.
    """
    limit = scaled(timeout)
    deadline = time.monotonic() + limit
    last_value = None
    last_error = None
    while True:
        try:
            last_value = predicate()
            last_error = None
            if last_value:
                return last_value
        except StopWaiting:
            raise
        except Exception as error:  # noqa: BLE001 - reported below
            last_error = error
        if time.monotonic() >= deadline:
            break
        time.sleep(interval)
    if callable(what):
        what = what()
    label = what or getattr(predicate, "__name__", repr(predicate))
    detail = f"last error: {last_error!r}" if last_error else f"last value: {last_value!r}"
    raise WaitTimeout(f"timed out after {limit:g} s waiting for {label} ({detail})")


def stays(condition, seconds=1.0):
    """True when `condition` holds for the whole time (something must NOT happen)."""
    try:
        wait_until(lambda: not condition(), timeout=seconds)
    except WaitTimeout:
        return True
    return False
