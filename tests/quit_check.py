#!/usr/bin/env python3
"""How the running program ends: on a signal, and when its last window goes.

Usage: quit_check.py SCRIPTED_GAME {signals|last-window}

SCRIPTED_GAME is the program with a script that plays it through the
toolkit's events (scripted_game.cpp). Every case starts it on the offscreen
platform with fresh data and preferences folders (the how-to page switched
off), waits for its "ready" where the case sends signals, then checks the
exit status, the time from the signal to the exit, the preferences file and
the players and statistics in the player database.

The signals cases include a table of the boxes a player meets (questions,
and a lock's message at a game's end), each ended by Escape, by the window
manager's close, by SIGTERM while it is up, and by each of its buttons.
"""
import concurrent.futures
import os
import select
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass

SANITIZER_WORDS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
START_PREFS = b"\x01\x00"          # the how-to page off, no last player
PLAYED_PREFS = b"\x01\x01" b"1"    # the same, with the player the script added
DAMAGED_PREFS = b"\x01\x05" b"ab"  # a name's length byte past the end of the file
WAIT_SECONDS = 90                  # generous: sanitizer builds start slowly
QUIT_BOUND = 10 + 4                # the quit waits at most 10 s for a lock; slack for slow builds
ONE_CY = ("1|Cy",)                 # PlID|PlName of each stored player


@dataclass
class Case:
    scene: str
    send: tuple = ()              # sent together, while the program is stopped
    ignored: str = ""             # a signal ignored when the program starts
    status: tuple = (0,)          # accepted exit statuses (negative: killed by that signal)
    prefs: bytes = PLAYED_PREFS   # the preferences file once it has ended
    games: tuple = ("1|1|0",)     # PlID|GamesTot|GamesWon of each player's statistics
    start_prefs: bytes = START_PREFS
    database_gone: bool = False   # the player database removed once the scene stands
    database_made: bool = True    # False: the start never got as far as the player database
    locked_for: float = 0         # seconds another program holds the database's write lock from the signal
    read_after: float = 0         # then, the write lock let go, seconds it holds a read transaction
    ends_locked: bool = False     # the program must end while that lock still holds
    ending: str = ""              # a box script's ending (scripted_boxes.cpp): the scene is the box
    lock_at_end: bool = False     # the write lock held from the script's "lock" until its "ready"
    names: tuple = ONE_CY         # the stored players
    other_games: tuple = ()       # statistics accepted besides games (a race the case cannot steer)

    def name(self):
        sent = "+".join(signal.Signals(s).name for s in self.send) or "no signal"
        if self.ending and self.ending != "signal":
            sent = f"{self.ending}, then {sent}"
        ignored = f", {self.ignored} ignored at start" if self.ignored else ""
        gone = ", the database gone" if self.database_gone else ""
        locked = f", the database locked for {self.locked_for:g} s" if self.locked_for else ""
        read = f", then read for {self.read_after:g} s" if self.read_after else ""
        return f"{self.scene}: {sent}{ignored}{gone}{locked}{read}"


def signal_cases():
    cases = []
    # Each quit signal, in the main loop and with the plain message box up:
    # the scored game counts as lost, the preferences hold the player.
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        for scene in ("idle", "message"):
            cases.append(Case(scene, (sig,)))
    # Other nested loops: the player window, the abort question, a contextual menu.
    cases.append(Case("sheet", (signal.SIGINT,), games=("1|0|0",)))
    cases.append(Case("question", (signal.SIGTERM,)))
    cases.append(Case("menu", (signal.SIGHUP,)))
    # The loss cannot be stored: its message waits for nobody.
    cases.append(Case("idle", (signal.SIGTERM,), database_gone=True, games=()))
    # At start, with the message of a damaged preferences file up: the quit
    # ends the start there; nothing was read, so nothing is written, and the
    # rest of the start is not done once the message is gone.
    cases.append(Case("start-message", (signal.SIGTERM,), prefs=DAMAGED_PREFS,
                      start_prefs=DAMAGED_PREFS, games=(), database_made=False))
    # Another program holds the write lock as the signal comes: the quit
    # waits for it, up to 10 s, then stores the loss; past that it ends
    # without it.
    cases.append(Case("idle", (signal.SIGTERM,), locked_for=4))
    cases.append(Case("idle", (signal.SIGTERM,), locked_for=20, ends_locked=True, games=("1|0|0",)))
    # The lock met at BEGIN, then, once let go, a reader met at COMMIT: the
    # 10 s are one wait for the whole quit, not one for each statement. The
    # loss is stored only if the quit slips in between the two.
    cases.append(Case("idle", (signal.SIGTERM,), locked_for=6, read_after=14, ends_locked=True,
                      games=("1|0|0",), other_games=("1|1|0",)))
    # A second signal before the quit has run ends the program at once.
    cases.append(Case("idle", (signal.SIGTERM, signal.SIGHUP),
                      status=(-signal.SIGTERM, -signal.SIGHUP), prefs=START_PREFS, games=("1|0|0",)))
    # A signal ignored at start stays ignored: the one after it is the first.
    for ignored in ("INT", "HUP"):
        cases.append(Case("idle", (signal.Signals["SIG" + ignored], signal.SIGTERM), ignored=ignored))
    return cases + box_cases()


@dataclass
class Outcome:
    games: tuple
    names: tuple = ONE_CY
    prefs: bytes = PLAYED_PREFS


def box_cases():
    """Every box ended by Escape, the window manager's close, SIGTERM while
    it is up, and each of its buttons; each case then ends the program by
    SIGTERM. A box ended without a press of its buttons is no answer: it
    changes what its cancel button changes (nothing), and no game is ever
    counted twice, whenever the quit comes."""
    won, lost, fresh = Outcome(("1|1|1",)), Outcome(("1|1|0",)), Outcome(("1|0|0",))
    boxes = [
        # box, outcome when dismissed, when SIGTERM comes while it is up, of each button
        ("name-twice", fresh, fresh,
         {"Cancel": fresh,
          "Continue to Save": Outcome(("1|0|0", "2|0|0"), ("1|Cy", "2|Cy"), b"\x01\x01" b"2")}),
        ("remove", fresh, fresh, {"Cancel": fresh, "Remove": Outcome((), (), START_PREFS)}),
        ("clear", won, won, {"Cancel": won, "Clear": fresh}),
        # A game the box leaves running is then won; the quit counts one
        # still running as lost.
        ("abort", won, lost, {"Cancel": won, "Abort Game": lost}),
        ("show-word", won, lost, {"Cancel": won, "Show Word": lost}),
        ("hint", won, lost, {"Cancel": won, "Get Hint": won}),
        # The game's end meets another program's write lock: its message
        # comes after a 2 s wait; the lock goes before the quit, which
        # stores the kept game.
        ("lock-win", won, won, {"OK": won}),
        ("lock-give-up", lost, lost, {"OK": lost}),
        ("lock-loss", lost, lost, {"OK": lost}),
    ]
    cases = []
    for box, dismissed, by_signal, buttons in boxes:
        endings = [("escape", dismissed), ("close", dismissed), ("signal", by_signal)] + list(buttons.items())
        for ending, outcome in endings:
            cases.append(Case(box, (signal.SIGTERM,), ending=ending, lock_at_end=box.startswith("lock-"),
                              games=outcome.games, names=outcome.names, prefs=outcome.prefs))
    return cases


def last_window_cases():
    # The game window closed as the window manager does, then the about
    # window by its Close button or by Return: no window is left.
    return [Case(scene, games=("1|0|0",)) for scene in ("last-button", "last-return")]


class Lines:
    """The program's standard output, read line by line as it comes."""

    def __init__(self, stream):
        self.stream, self.seen = stream, b""

    def wait_for(self, word, deadline):
        """True once the line `word` came out before the deadline; what
        came before it and the line itself are used up."""
        line = (word + "\n").encode()
        while line not in self.seen:
            if time.monotonic() >= deadline:
                return False
            ready, _, _ = select.select([self.stream], [], [], 0.2)
            if not ready:
                continue
            chunk = os.read(self.stream.fileno(), 256)
            if not chunk:
                return False
            self.seen += chunk
        self.seen = self.seen.split(line, 1)[1]
        return True


def wait_until_stopped(pid):
    """Waits until the kernel has stopped the process (state T)."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        with open(f"/proc/{pid}/stat") as f:
            if f.read().rsplit(")", 1)[1].split()[0] == "T":
                return
        time.sleep(0.01)
    raise RuntimeError("the program did not stop")


def run(game, case):
    """Runs one case; returns a list of faults (empty when it passed)."""
    with tempfile.TemporaryDirectory() as home:
        data, config = os.path.join(home, "data"), os.path.join(home, "config")
        os.makedirs(os.path.join(config, "VYX"))
        os.mkdir(data)
        prefs_file = os.path.join(config, "VYX", "vyxQuellarWord.pref")
        db_file = os.path.join(data, "VYX", "ZQ_Data.rbd")
        with open(prefs_file, "wb") as f:
            f.write(case.start_prefs)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=data, XDG_CONFIG_HOME=config,
                   XDG_RUNTIME_DIR=home, PULSE_SERVER="unix:" + os.path.join(home, "no-sound-server"))
        lock_flag = os.path.join(home, "locked")
        command = [game, case.scene] + ([case.ending, lock_flag] if case.ending else [])
        if case.ignored:
            # The shell ignores it and exec keeps it ignored, as in a background job.
            command = ["sh", "-c", f"trap '' {case.ignored}; exec \"$0\" \"$@\""] + command
        with open(os.path.join(home, "stderr"), "w+") as err:
            player = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=err)
            faults = []
            deadline = time.monotonic() + WAIT_SECONDS
            out = Lines(player.stdout)
            signalled = None
            if case.lock_at_end and out.wait_for("lock", deadline):
                let_go = threading.Event()
                end_lock = hold_locks(db_file, release=let_go)
                open(lock_flag, "w").close()
            if case.send and not out.wait_for("ready", deadline):
                faults.append("the scene was never ready")
            elif case.send:
                if case.lock_at_end:
                    let_go.set()
                    end_lock.wait()
                if case.database_gone:
                    os.remove(db_file)
                lock = hold_locks(db_file, case.locked_for, case.read_after) if case.locked_for else None
                # Stopped, the program takes all of them before it runs again.
                os.kill(player.pid, signal.SIGSTOP)
                wait_until_stopped(player.pid)
                for sig in case.send:
                    os.kill(player.pid, sig)
                os.kill(player.pid, signal.SIGCONT)
                signalled = time.monotonic()
            try:
                player.wait(timeout=max(1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                player.kill()
                player.wait()
                faults.append("the program went on")
            if signalled is not None and not faults and time.monotonic() - signalled > QUIT_BOUND:
                faults.append(f"ended {time.monotonic() - signalled:.1f} s after the signal, "
                              f"past the quit's bound of {QUIT_BOUND} s")
            if case.send and case.locked_for:
                if lock.is_set() == case.ends_locked:
                    faults.append("ended after the lock had gone" if case.ends_locked
                                  else "ended before the lock had gone")
                lock.wait()
            err.seek(0)
            errors = err.read()
        if not faults and player.returncode not in case.status:
            faults.append(f"exit status {player.returncode}, expected one of {case.status}")
        with open(prefs_file, "rb") as f:
            prefs = f.read()
        if prefs != case.prefs:
            faults.append(f"preferences {prefs!r}, expected {case.prefs!r}")
        if not case.database_made and os.path.exists(db_file):
            faults.append("the player database was made after the quit")
        games = statistics(db_file)
        if games != list(case.games) and games != list(case.other_games or case.games):
            faults.append(f"statistics {games}, expected {list(case.games)}")
        names = players(db_file)
        if case.ending and names != list(case.names):
            faults.append(f"players {names}, expected {list(case.names)}")
        reports = [w for w in SANITIZER_WORDS if w in errors]
        if reports:
            faults.append(f"sanitizer reports {reports}")
        if faults:
            faults.append("standard error:\n" + errors)
        return faults


def hold_locks(db_file, seconds=None, read_after=0, release=None):
    """Holds the file's write lock for seconds (or until release is set), as
    another program would, then, once it has let go, a read transaction for
    read_after seconds; the event returned is set once it has let go of both."""
    released = threading.Event()
    taken = threading.Event()

    def hold():
        db = sqlite3.connect(db_file, isolation_level=None, check_same_thread=False)
        db.execute("BEGIN IMMEDIATE")
        taken.set()
        if release:
            release.wait()
        else:
            time.sleep(seconds)
        db.execute("ROLLBACK")
        if read_after:
            db.execute("BEGIN")
            db.execute("SELECT count(*) FROM theData").fetchall()
            time.sleep(read_after)
            db.execute("ROLLBACK")
        db.close()
        released.set()

    threading.Thread(target=hold, daemon=True).start()
    taken.wait()
    return released


def statistics(db_file):
    if not os.path.exists(db_file):
        return []
    with sqlite3.connect(f"file:{db_file}?mode=ro", uri=True) as db:
        return ["|".join(str(v) for v in row)
                for row in db.execute("SELECT PlID, GamesTot, GamesWon FROM theData ORDER BY DataID")]


def players(db_file):
    if not os.path.exists(db_file):
        return []
    with sqlite3.connect(f"file:{db_file}?mode=ro", uri=True) as db:
        return ["|".join(str(v) for v in row) for row in db.execute("SELECT PlID, PlName FROM Names ORDER BY PlID")]


def main():
    game, which = sys.argv[1], sys.argv[2]
    # Children start with each quit signal at its default action, whatever
    # this harness was started with; the cases that ignore one say so.
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(sig, signal.SIG_DFL)
    cases = signal_cases() if which == "signals" else last_window_cases()
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        results = list(pool.map(lambda c: (c, run(game, c)), cases))
    failed = 0
    for case, faults in results:
        print(("FAIL " if faults else "ok   ") + case.name())
        for fault in faults:
            print("     " + fault)
        failed += bool(faults)
    print(f"{len(cases) - failed} of {len(cases)} cases passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
