"""Polling with a deadline: the only way tests synchronise with a program."""
import time


class WaitTimeout(AssertionError):
    """A condition did not become true in time."""


class StopWaiting(AssertionError):
    """Raised by a predicate when waiting longer cannot help (the program died)."""


def wait_until(predicate, timeout=5.0, what=None, interval=0.02):
    """Poll `predicate` until it returns a truthy value and return that value.

    `what` names the condition in the failure message; it may be a callable
    so the message can show the state at the moment of failure.
    Exceptions raised by the predicate count as "not yet" (an accessible may
    vanish while a window is rebuilt); the last one is reported on timeout.
    StopWaiting ends the wait at once.
    """
    deadline = time.monotonic() + timeout
    last_value = None
    last_error = None
    while True:
        try:
            last_value = predicate()
            last_error = None
            if last_value:
                return last_value
        except Exception as error:  # noqa: BLE001 - reported below
            last_error = error
        if time.monotonic() >= deadline:
            break
        time.sleep(interval)
    if callable(what):
        what = what()
    label = what or getattr(predicate, "__name__", repr(predicate))
    detail = f"last error: {last_error!r}" if last_error else f"last value: {last_value!r}"
    raise WaitTimeout(f"timed out after {timeout:g} s waiting for {label} ({detail})")
