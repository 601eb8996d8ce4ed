"""Child processes that die with the test process, even when it is killed."""
import ctypes
import os
import resource
import signal
import subprocess

from .waiting import scaled

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
    # A program that aborts on a critical should not spend time dumping core.
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def spawn(argv, env=None, **kwargs):
    """Popen that sends SIGKILL to the child when this process goes away."""
    return subprocess.Popen(argv, env=env, preexec_fn=_die_with_parent, **kwargs)


def stop(proc, timeout=3.0):
    """End a child politely, then firmly; return its exit status."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(scaled(timeout))
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return proc.returncode


def read_line_from_fd(fd, timeout, what):
    """Read one line from a pipe written by a child (for -displayfd, --print-address)."""
    import select

    data = b""
    while not data.endswith(b"\n"):
        ready, _, _ = select.select([fd], [], [], timeout)
        if not ready:
            raise RuntimeError(f"{what}: no answer within {timeout} s")
        chunk = os.read(fd, 256)
        if not chunk:
            raise RuntimeError(f"{what}: exited before answering")
        data += chunk
    return data.decode().strip()
