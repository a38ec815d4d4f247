#!/usr/bin/env python3
"""Losing the display ends the game with an ordinary exit status.

When the X server goes away the toolkit ends the program with exit() from
inside its event loop. Usage: display_loss_check.py GAME. Starts its own
Xvfb (skipped, status 77, when there is none), runs GAME on it, ends the
server and checks that GAME ended by itself with a status below 128 and
that no sanitizer reported anything.
"""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
SANITIZER_WORDS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


def start_display():
    """Starts Xvfb on a free display; returns the process and the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "1280x1024x24"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([read_end], [], [], 0.5)
        if ready:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    if not number.strip():
        server.kill()
        server.wait()
        sys.exit("Xvfb did not start")
    return server, ":" + number.decode().strip()


def main():
    game = sys.argv[1]
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed: skipped")
        return SKIP
    with tempfile.TemporaryDirectory() as home:
        server, display = start_display()
        for sub in ("data", "config"):
            os.mkdir(os.path.join(home, sub))
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_RUNTIME_DIR=home,
                   PULSE_SERVER="unix:" + os.path.join(home, "no-sound-server"))
        # Under LeakSanitizer: what system libraries keep when a program ends
        # through exit() is theirs, not ours.
        env["LSAN_OPTIONS"] = "suppressions=" + os.path.join(HERE, "lsan.supp") + ":print_suppressions=0"
        player = subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # The splash and then the game window are up, with their sounds loaded.
        time.sleep(3)
        server.terminate()
        server.wait()
        try:
            _, err = player.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            player.kill()
            player.communicate()
            print("the game went on without its display")
            return 1
    status = player.returncode
    reports = [w for w in SANITIZER_WORDS if w in err]
    if status < 0 or status >= 128 or reports:
        print(err)
        print(f"exit status {status}, sanitizer reports: {reports}")
        return 1
    print(f"exit status {status}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
