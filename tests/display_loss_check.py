#!/usr/bin/env python3
"""Losing the display ends the game as the toolkit ends it.

When the X server goes away, the toolkit's X11 plugin says so and ends the
program with exit(1) from inside its event loop. Usage:
display_loss_check.py GAME. Starts its own Xvfb (skipped, status 77, when
it or xwininfo is missing), runs GAME on it, waits until the game window is
shown, ends the server and checks that GAME ended by itself with that
status and message, and that no sanitizer reported anything.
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
GAME_WINDOW = "Vyxel's Quellar Word 2010"
# What the toolkit's X11 plugin does when its connection breaks.
LOST_DISPLAY_STATUS = 1
LOST_DISPLAY_MESSAGE = "The X11 connection broke"
# Generous: a sanitizer build starts several times slower.
WINDOW_TIMEOUT_S = 90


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


def game_window_shown(display):
    """True once the game window is mapped and viewable on the display."""
    found = subprocess.run(["xwininfo", "-display", display, "-name", GAME_WINDOW],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return found.returncode == 0 and "Map State: IsViewable" in found.stdout


def wait_for_game_window(player, display):
    """Waits until the game window is up; False when the game ended first or it never came."""
    deadline = time.monotonic() + WINDOW_TIMEOUT_S
    while time.monotonic() < deadline:
        if player.poll() is not None:
            return False
        if game_window_shown(display):
            return True
        time.sleep(0.1)
    return False


def main():
    game = sys.argv[1]
    for tool in ("Xvfb", "xwininfo"):
        if shutil.which(tool) is None:
            print(f"{tool} is not installed: skipped")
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
        env["LSAN_OPTIONS"] = "suppressions=" + os.path.join(HERE, "lsan", "display_loss.supp") + ":print_suppressions=0"
        player = subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # The game window follows the splash, once the sounds are primed.
        window_up = wait_for_game_window(player, display)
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
    if not window_up:
        print(err)
        print(f"the game window never showed (exit status {status})")
        return 1
    reports = [w for w in SANITIZER_WORDS if w in err]
    if status != LOST_DISPLAY_STATUS or LOST_DISPLAY_MESSAGE not in err or reports:
        print(err)
        print(f"exit status {status} (expected {LOST_DISPLAY_STATUS}), sanitizer reports: {reports}")
        return 1
    print(f"exit status {status}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
