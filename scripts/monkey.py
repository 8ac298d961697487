#!/usr/bin/env python3
"""The monkey run's driver, started by scripts/monkey inside xvfb-run.

Starts openbox and the program, then sends seeded random input through XTEST: clicks,
drags and right clicks on the workspace, keys, the context menu, every toolbar button,
the menu bar, the tour window and whatever dialog comes up. After every action the main
window gets an EWMH _NET_WM_PING, which Qt answers from its event loop; no answer within
5 s, a dead process or a sanitizer report in the program's output fails the run. At the
end the program is closed like a user would and must exit with status 0.
"""

import argparse
import collections
import os
import random
import re
import select
import signal
import struct
import subprocess
import sys
import time
import zlib

from Xlib import X, XK, display, error, protocol
from Xlib.ext import xtest

PING_TIMEOUT = 5.0
START_TIMEOUT = 60.0
EXIT_TIMEOUT = 60.0
# A dialog still there after this long, whatever we pressed, has us stuck.
DIALOG_TIMEOUT = 20.0
PROGRESS_EVERY = 10.0

SANITIZER = re.compile(
    rb"ERROR: (?:Address|Leak|Memory|Thread)Sanitizer|WARNING: AddressSanitizer|"
    rb"runtime error:|SUMMARY: \w+Sanitizer"
)

# The main window's layout under Qt's Fusion style with Debian's fonts, in pixels from the
# top-left corner of its client area. The menu bar's height follows the font and is
# measured at the start; the toolbar row below it is as high as its 16-pixel icons make it.
MENU_BAR_HEIGHT = 18
TOOL_ROW_HEIGHT = 31
STATUS_BAR_HEIGHT = 24
# Centres of the toolbar buttons, from the left edge. The horopter and drawing buttons
# have a drop-down arrow on their right.
TOOL_BUTTONS = {
    "tour": 26,
    "fullscreen": 49,
    "horopter": 81,
    "horopter-menu": 99,
    "fusion": 118,
    "autostereo": 143,
    "stereo": 168,
    "draw-menu": 218,
    "freeze": 237,
    "view-switch": 262,
    "open": 303,
    "save": 328,
}
# The menu bar's entries in order, the centres of their titles (measured again at the
# start) and how many items each menu has ("Tour" and "Über" are commands of the bar
# itself). "Datei" ends with "Programm beenden", which only the close at the end chooses.
MENU_BAR = [("Datei", 2), ("Modus", 4), ("Zeichnen", 4), ("Tour", 0), ("Über", 0)]
MENU_TITLES = [22, 66, 119, 167, 205]

# The tour window (frameless, fixed layout): button centres from its top-left corner.
TOUR_WIDTH = 496
TOUR_HEIGHT = 337
TOUR_COLLAPSED_HEIGHT = 35
TOUR_BUTTONS = {
    "next": (465, 316),
    "previous": (320, 316),
    "help": (354, 316),
    "end": (409, 316),
    "collapse": (475, 19),
}

# Message boxes and small dialogs that may be confirmed with Return; any other window
# (file dialogs above all) only ever gets Escape.
CONFIRMABLE = {"Error", "Nochmal versuchen!", "Über Duocula", "Duocula", "Maßstab"}


class Failure(Exception):
    """The program misbehaved; the message says how."""


class SetupError(Exception):
    """The run could not be set up; nothing is known about the program."""


Window = collections.namedtuple(
    "Window", "win id title x y width height transient_for types states"
)


def write_png(path, width, height, bgrx):
    """A 24-bit PNG from the X server's 32-bit pixels."""
    rgb = bytearray(width * height * 3)
    rgb[0::3] = bgrx[2::4]
    rgb[1::3] = bgrx[1::4]
    rgb[2::3] = bgrx[0::4]
    stride = width * 3
    raw = b"".join(b"\x00" + bytes(rgb[y * stride:(y + 1) * stride]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


class Monkey:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.log_path = os.path.join(args.log_dir, "actions.log")
        self.output_path = os.path.join(args.log_dir, "program-output.log")
        self.log = open(self.log_path, "w", buffering=1, encoding="utf-8")
        self.recent = collections.deque(maxlen=10)
        self.counts = collections.Counter()
        self.t0 = time.monotonic()
        self.d = display.Display()
        self.root = self.d.screen().root
        self.screen_size = (self.d.screen().width_in_pixels, self.d.screen().height_in_pixels)
        # Qt sends its answer to a ping to the root window for StructureNotify (Qt 6.4) or
        # SubstructureNotify (later versions) listeners; we listen for both.
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.atoms = {}
        self.keycodes = {}
        self.proc = None
        self.wm = None
        self.main = None
        self.output_offset = 0
        self.report_at = None
        self.output_tail = b""
        self.ping_token = 0x4D000000
        self.ping_worst = 0.0
        self.dialogs = {}
        self.decks = {}
        self.toolbar_reference = None
        self.menu_bar_height = MENU_BAR_HEIGHT
        self.menu_titles = MENU_TITLES

    # -- bookkeeping --------------------------------------------------------------------

    def note(self, text):
        line = "%8.3f %s" % (time.monotonic() - self.t0, text)
        self.log.write(line + "\n")
        self.recent.append(line)

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.d.intern_atom(name)
        return self.atoms[name]

    def pause(self, seconds):
        self.d.flush()
        time.sleep(seconds)

    # -- the program ----------------------------------------------------------------------

    def start(self):
        self.wm = subprocess.Popen(
            ["openbox", "--sm-disable"],
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.args.log_dir, "openbox.log"), "wb"),
        )
        deadline = time.monotonic() + 15
        while self.prop(self.root, "_NET_SUPPORTING_WM_CHECK") is None:
            if time.monotonic() > deadline or self.wm.poll() is not None:
                raise SetupError("openbox did not start")
            time.sleep(0.1)
        self.note("openbox is up")

        if self.args.start == "free-gaze":
            self.remember_free_gaze()
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        out = open(self.output_path, "wb")
        self.proc = subprocess.Popen(
            [self.args.program], cwd=self.args.workdir, env=env, stdout=out, stderr=out,
            stdin=subprocess.DEVNULL,
        )
        self.note("started %s (pid %d) in %s"
                  % (self.args.program, self.proc.pid, self.args.workdir))
        deadline = time.monotonic() + START_TIMEOUT
        while self.main is None:
            self.check_alive()
            if time.monotonic() > deadline:
                raise Failure("the main window did not appear within %d s" % START_TIMEOUT)
            for w in self.clients():
                if w.title == "Duocula" and w.transient_for is None:
                    self.main = w.win
            time.sleep(0.2)
        self.note("main window 0x%x" % self.main.id)
        # The first layout and paint; the window manager may still move the frame.
        self.pause(1.0)
        self.ping()
        self.calibrate()
        if self.args.start == "free-gaze":
            # F is there to move from the first action on.
            main = self.main_window()
            self.note("toolbar button horopter, to start in the free gaze")
            self.click(main.x + TOOL_BUTTONS["horopter"], main.y + self.toolbar_top(main) + 15)
            self.ping()

    def remember_free_gaze(self):
        """Settings for a start in the free gaze with the measurement panel shown, at a zoom
        of the seed's choosing: at the highest the panel leaves the workspace little room or
        none."""
        folder = os.path.join(os.environ.get("XDG_CONFIG_HOME",
                                             os.path.expanduser("~/.config")), "Duocula")
        os.makedirs(folder, exist_ok=True)
        zoom = self.rng.choice(["100", "200", "300", "fit"])
        with open(os.path.join(folder, "Duocula.conf"), "w", encoding="utf-8") as f:
            f.write("[view]\nfreeGaze=true\nmeasurements=true\nzoom=%s\n" % zoom)
        self.note("settings: free gaze, panel shown, zoom %s" % zoom)

    def check_output(self):
        with open(self.output_path, "rb") as f:
            f.seek(self.output_offset)
            new = f.read()
        if not new:
            return
        self.output_offset += len(new)
        text = self.output_tail + new
        match = SANITIZER.search(text)
        if match:
            start = text.rfind(b"\n", 0, match.start()) + 1
            end = text.find(b"\n", match.end())
            line = text[start:end if end >= 0 else len(text)].decode("utf-8", "replace").strip()
            self.report_at = self.output_offset - len(text) + start
            # The sanitizer ends the program once its report is written; let it finish.
            deadline = time.monotonic() + 10
            while self.proc.poll() is None and time.monotonic() < deadline:
                time.sleep(0.2)
            raise Failure("sanitizer report: " + line)
        self.output_tail = text[-200:]

    def check_alive(self):
        self.check_output()
        status = self.proc.poll()
        if status is not None:
            # A report written just before the end says more than the status.
            time.sleep(0.5)
            self.check_output()
            raise Failure("the program died: " + self.describe_status(status))

    @staticmethod
    def describe_status(status):
        if status < 0:
            try:
                return "killed by signal %s" % signal.Signals(-status).name
            except ValueError:
                return "killed by signal %d" % -status
        return "exit status %d" % status

    def ping(self):
        """Waits until the program's event loop has answered _NET_WM_PING."""
        self.check_alive()
        self.ping_token += 1
        token = self.ping_token
        protocols = self.atom("WM_PROTOCOLS")
        net_wm_ping = self.atom("_NET_WM_PING")
        event = protocol.event.ClientMessage(
            window=self.main, client_type=protocols,
            data=(32, [net_wm_ping, token, self.main.id, 0, 0]),
        )
        sent = time.monotonic()
        self.main.send_event(event, event_mask=X.NoEventMask)
        self.d.flush()
        deadline = sent + PING_TIMEOUT
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.ClientMessage and e.client_type == protocols:
                    data = e.data[1]
                    if data[0] == net_wm_ping and data[1] == token:
                        elapsed = time.monotonic() - sent
                        self.ping_worst = max(self.ping_worst, elapsed)
                        return elapsed
            left = deadline - time.monotonic()
            if left <= 0:
                break
            if self.proc.poll() is not None:
                self.check_alive()
            select.select([self.d], [], [], min(left, 0.1))
        self.check_alive()
        raise Failure(
            "the program stopped answering: its main thread was not back in its event "
            "loop within %d s (no answer to _NET_WM_PING)" % PING_TIMEOUT
        )

    def stop(self):
        for p in (self.proc, self.wm):
            if p is not None and p.poll() is None:
                p.kill()
                p.wait()

    def screenshot(self, name):
        path = os.path.join(self.args.log_dir, name)
        try:
            w, h = self.screen_size
            data = self.root.get_image(0, 0, w, h, X.ZPixmap, 0xFFFFFFFF).data
            write_png(path, w, h, data)
            return path
        except Exception:  # the server may be gone; the picture is only a help
            return None

    # -- windows -----------------------------------------------------------------------

    def prop(self, win, name, kind=X.AnyPropertyType):
        value = win.get_full_property(self.atom(name), kind)
        return value.value if value is not None else None

    def describe(self, win):
        """The window's title, place and kind, or None when it is gone or not shown."""
        try:
            if win.get_attributes().map_state != X.IsViewable:
                return None
            geometry = win.get_geometry()
            origin = self.root.translate_coords(win, 0, 0)
            title = self.prop(win, "_NET_WM_NAME", self.atom("UTF8_STRING"))
            title = title.decode("utf-8", "replace") if title is not None else ""
            transient = self.prop(win, "WM_TRANSIENT_FOR")
            types = self.prop(win, "_NET_WM_WINDOW_TYPE") or []
            states = self.prop(win, "_NET_WM_STATE") or []
            return Window(win, win.id, title, origin.x, origin.y, geometry.width,
                          geometry.height, transient[0] if transient else None,
                          list(types), list(states))
        except error.XError:
            return None

    def owned(self, win):
        try:
            pid = self.prop(win, "_NET_WM_PID")
        except error.XError:
            return False
        return pid is not None and len(pid) > 0 and pid[0] == self.proc.pid

    def clients(self):
        """The program's shown windows that the window manager manages, oldest first."""
        ids = self.prop(self.root, "_NET_CLIENT_LIST") or []
        found = []
        for wid in ids:
            win = self.d.create_resource_object("window", wid)
            if self.owned(win):
                w = self.describe(win)
                if w is not None:
                    found.append(w)
        return found

    def popups(self):
        """The program's open menus, bottom to top (tooltips left out)."""
        found = []
        try:
            children = self.root.query_tree().children
        except error.XError:
            return found
        tooltip = self.atom("_NET_WM_WINDOW_TYPE_TOOLTIP")
        for win in children:
            try:
                if not win.get_attributes().override_redirect:
                    continue
            except error.XError:
                continue
            if not self.owned(win):
                continue
            w = self.describe(win)
            if w is not None and tooltip not in w.types and w.width > 8 and w.height > 8:
                found.append(w)
        return found

    def main_window(self):
        w = self.describe(self.main)
        if w is None:
            self.check_alive()
            raise Failure("the main window is no longer shown")
        return w

    def is_tour(self, w):
        return (w.id != self.main.id and w.title == "Tour"
                and self.atom("_NET_WM_WINDOW_TYPE_UTILITY") in w.types)

    def tour_window(self):
        for w in self.clients():
            if self.is_tour(w):
                return w
        return None

    def full_screen(self, main):
        return self.atom("_NET_WM_STATE_FULLSCREEN") in main.states or (
            (main.width, main.height) == self.screen_size)

    def ask_window_manager(self, w, request, data):
        event = protocol.event.ClientMessage(
            window=w.win, client_type=self.atom(request), data=(32, data + [0] * (5 - len(data))))
        self.root.send_event(
            event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.flush()

    def activate(self, w):
        self.ask_window_manager(w, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime])
        self.pause(0.1)

    def close_by_window_manager(self, w):
        self.ask_window_manager(w, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])

    def grab_strip(self, x, y, width, height):
        try:
            return self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
        except error.XError:
            return None

    # -- input -------------------------------------------------------------------------

    def keycode(self, name):
        if name not in self.keycodes:
            code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
            if code == 0:
                raise SetupError("no key for " + name)
            self.keycodes[name] = code
        return self.keycodes[name]

    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=int(x), y=int(y))
        self.d.sync()

    def button(self, number, down):
        xtest.fake_input(self.d, X.ButtonPress if down else X.ButtonRelease, number)
        self.d.sync()

    def click(self, x, y, number=1):
        self.move(x, y)
        self.pause(0.05)
        self.button(number, True)
        self.pause(0.05)
        self.button(number, False)
        self.pause(0.1)

    def key(self, name, *modifiers):
        for m in modifiers:
            xtest.fake_input(self.d, X.KeyPress, self.keycode(m))
        xtest.fake_input(self.d, X.KeyPress, self.keycode(name))
        xtest.fake_input(self.d, X.KeyRelease, self.keycode(name))
        for m in reversed(modifiers):
            xtest.fake_input(self.d, X.KeyRelease, self.keycode(m))
        self.d.sync()
        self.pause(0.08)

    # -- the main window's layout ------------------------------------------------------

    def calibrate(self):
        """Measures the menu bar and keeps a picture of the toolbar row to recognise it."""
        main = self.main_window()
        # The first white row under the bars is the workspace's top.
        column = self.grab_strip(main.x + 40, main.y, 1, min(main.height, 200))
        top = None
        if column is not None:
            for y in range(len(column) // 4):
                if column[y * 4:y * 4 + 3] == b"\xff\xff\xff":
                    top = y
                    break
        if top is not None and top > TOOL_ROW_HEIGHT:
            self.menu_bar_height = top - TOOL_ROW_HEIGHT
        self.note("main window %dx%d at %d,%d; menu bar %d px, workspace from %s" % (
            main.width, main.height, main.x, main.y, self.menu_bar_height, top))
        self.menu_titles = self.find_menu_titles(main)
        self.note("menu titles at %s" % self.menu_titles)
        self.toolbar_reference = self.grab_strip(
            main.x, main.y + self.menu_bar_height, 330, TOOL_ROW_HEIGHT)
        missing = [name for name, x in TOOL_BUTTONS.items() if not self.ink_near(x)]
        if missing:
            # Another style or icon size: the run goes on, but its clicks may miss.
            self.note("no toolbar button where expected: %s" % ", ".join(missing))
            print("monkey: warning: the toolbar is not laid out as expected (%s); "
                  "see %s" % (", ".join(missing), self.screenshot("layout.png")), flush=True)

    def ink_near(self, x):
        """Whether the toolbar row has anything but its background within 5 px of x."""
        strip = self.toolbar_reference
        if strip is None:
            return False
        for row in range(4, TOOL_ROW_HEIGHT - 4):
            for col in range(max(0, x - 5), min(330, x + 6)):
                i = (row * 330 + col) * 4
                if min(strip[i:i + 3]) < 0xD0:
                    return True
        return False

    def find_menu_titles(self, main):
        """The centres of the menu bar's words, or the usual ones if they are not five."""
        width = min(main.width, 400)
        strip = self.grab_strip(main.x, main.y, width, self.menu_bar_height)
        if strip is None:
            return MENU_TITLES
        dark = [False] * width
        for i in range(0, len(strip), 4):
            if strip[i + 1] < 128:
                dark[(i // 4) % width] = True
        words = []
        for x, ink in enumerate(dark):
            if ink:
                if words and x - words[-1][1] <= 6:
                    words[-1][1] = x
                else:
                    words.append([x, x])
        if len(words) != len(MENU_BAR):
            return MENU_TITLES
        return [(a + b) // 2 for a, b in words]

    def toolbar_top(self, main):
        return 0 if self.full_screen(main) else self.menu_bar_height

    def toolbars_shown(self, main):
        """Whether the toolbar row is where it belongs (the tour hides it)."""
        now = self.grab_strip(main.x, main.y + self.toolbar_top(main), 330, TOOL_ROW_HEIGHT)
        if now is None or self.toolbar_reference is None or len(now) != len(self.toolbar_reference):
            return False
        reference = self.toolbar_reference
        same = sum(1 for i in range(0, len(now), 4) if now[i:i + 3] == reference[i:i + 3])
        return same * 4 >= 0.7 * len(now)

    def workspace_span(self, main):
        """The columns of the workspace on the screen, from the main window's left edge: the
        measurement panel, when shown, docks on the right or the left and takes its grey from
        there. Its texts break the grey, so rows from its middle down to its empty end are
        looked at and the widest grey counts. At a high zoom the panel may leave the workspace
        no width at all, and a window wider than the screen shows only part of it; what is
        not there gives an empty span."""
        first = max(0, -main.x)
        last = min(main.width, self.screen_size[0] - main.x)
        if last <= first:
            return 0, 0
        width = last - first
        rows = []
        for y in (int(main.height * 0.6), int(main.height * 0.8),
                  main.height - STATUS_BAR_HEIGHT - 6):
            if not 0 <= main.y + y < self.screen_size[1]:
                continue
            row = self.grab_strip(main.x + first, main.y + y, width, 1)
            if row is not None and len(row) >= width * 4:
                rows.append(row)
        if not rows:
            return 0, 0

        def grey_from(columns):
            widest = 0
            for row in rows:
                run = 0
                for x in columns:
                    if row[x * 4:x * 4 + 3] != b"\xef\xef\xef":
                        break
                    run += 1
                widest = max(widest, run)
            return widest if widest > 40 else 0

        right = width - grey_from(range(width - 1, -1, -1))
        left = grey_from(range(right))
        return first + left, first + max(left, right)

    def panel_span(self, main):
        """The columns of the measurement panel on the screen, or None when it is not shown
        there."""
        first = max(0, -main.x)
        last = min(main.width, self.screen_size[0] - main.x)
        left, right = self.workspace_span(main)
        if right == left:
            return (first, last) if last > first else None
        if right < last:
            return right, last
        if left > first:
            return first, left
        return None

    def workspace_point(self, main):
        """A point on the workspace in the lower 70 % of the main window, above the status
        bar, off the measurement panel and off the tour window; None when the workspace has
        no room for one."""
        top = max(0, main.y + int(main.height * 0.3))
        bottom = min(self.screen_size[1] - 1, main.y + main.height - STATUS_BAR_HEIGHT - 4)
        left, right = self.workspace_span(main)
        left, right = main.x + left + 5, main.x + right - 6
        if right < left or bottom < top:
            return None
        tour = self.tour_window()
        for _ in range(20):
            x, y = self.rng.randint(left, right), self.rng.randint(top, bottom)
            if tour is None or not (tour.x - 3 <= x < tour.x + tour.width + 3 and
                                    tour.y - 3 <= y < tour.y + tour.height + 3):
                break
        return x, y

    # -- keeping windows under control -------------------------------------------------

    def tend(self):
        """Closes menus left open and answers any dialog; True when something was done."""
        menus = self.popups()
        if menus:
            self.note("Escape: a menu was left open")
            self.key("Escape")
            return True
        main_id = self.main.id
        dialogs = [w for w in self.clients() if w.id != main_id and not self.is_tour(w)]
        live = {w.id for w in dialogs}
        for wid in list(self.dialogs):
            if wid not in live:
                del self.dialogs[wid]
        if not dialogs:
            return False
        # The newest dialog that no other is transient for is the one in front.
        parents = {w.transient_for for w in dialogs}
        front = [w for w in dialogs if w.id not in parents][-1]
        seen = self.dialogs.setdefault(front.id, {"since": time.monotonic(), "tries": 0})
        seen["tries"] += 1
        if time.monotonic() - seen["since"] > DIALOG_TIMEOUT:
            self.screenshot("stuck.png")
            raise Failure("stuck in a dialog: \"%s\" stays open after %d tries to close it"
                          % (front.title, seen["tries"] - 1))
        self.counts["dialog"] += 1
        self.activate(front)
        if seen["tries"] > 4:
            self.note("window manager close for \"%s\" (%dx%d)"
                      % (front.title, front.width, front.height))
            self.close_by_window_manager(front)
            return True
        confirm = front.title in CONFIRMABLE and seen["tries"] == 1
        scale_dialog = front.title == "Maßstab" and front.transient_for == main_id
        if scale_dialog and confirm and self.rng.random() < 0.6:
            self.fill_scale_dialog()
        elif confirm and self.rng.random() < 0.5:
            self.note("Return in \"%s\"" % front.title)
            self.key("Return")
        else:
            self.note("Escape in \"%s\" (%dx%d)" % (front.title, front.width, front.height))
            self.key("Escape")
        self.pause(0.2)
        return True

    def fill_scale_dialog(self):
        """Types numbers, or nonsense, into the scale's fields and confirms."""
        texts = []
        for _ in range(3):
            kind = self.rng.random()
            if kind < 0.5:
                number = round(self.rng.uniform(-50, 5000), self.rng.randint(0, 3))
                text = str(number).replace(".", ",")
            elif kind < 0.8:
                length = self.rng.randint(0, 12)
                text = "".join(self.rng.choice("0123456789,.-e ") for _ in range(length))
            else:
                text = ""
            texts.append(text)
            self.key("a", "Control_L")
            self.key("BackSpace")
            for ch in text:
                self.key({",": "comma", ".": "period", "-": "minus", " ": "space"}.get(ch, ch))
            self.key("Tab")
        self.note("scale dialog: typed %r, Return" % texts)
        self.key("Return")

    def pick_from_menu(self, escape_chance=0.1):
        """Clicks a random place in the open menu, following submenus."""
        for _ in range(6):
            menus = self.popups()
            if not menus:
                return
            if self.rng.random() < escape_chance:
                self.note("Escape from the menu")
                self.key("Escape")
                self.pause(0.15)
                continue
            menu = menus[-1]
            x = menu.x + self.rng.randint(min(12, menu.width // 2), max(12, menu.width - 12))
            y = menu.y + self.rng.randint(min(5, menu.height // 2), max(5, menu.height - 5))
            self.note("menu item at %d,%d of menu %dx%d"
                      % (x - menu.x, y - menu.y, menu.width, menu.height))
            self.move(x, y)
            self.pause(0.3)  # long enough for a submenu to open under the pointer
            self.click(x, y)
            self.pause(0.25)
        for _ in range(4):
            if not self.popups():
                return
            self.key("Escape")
            self.pause(0.1)

    def wait_for_menu(self, seconds=1.5):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            menus = self.popups()
            if menus:
                return menus
            self.pause(0.05)
        return []

    # -- actions -----------------------------------------------------------------------

    def deal(self, name, cards):
        """The next of a shuffled deck: every button and menu comes up once per round."""
        deck = self.decks.setdefault(name, [])
        if not deck:
            deck.extend(cards)
            self.rng.shuffle(deck)
        return deck.pop()

    def no_workspace(self, main):
        """A key instead of a pointer action on a workspace with no room to point at."""
        self.counts["no workspace"] += 1
        self.note("no room on the workspace, a key instead")
        self.act_key(main)

    def act_click(self, main):
        at = self.workspace_point(main)
        if at is None:
            self.no_workspace(main)
            return
        x, y = at
        self.note("click %d,%d" % (x - main.x, y - main.y))
        self.click(x, y)

    def act_wheel(self, main):
        at = self.workspace_point(main)
        if at is None:
            self.no_workspace(main)
            return
        x, y = at
        notches = self.rng.randint(1, 4)
        away = self.rng.random() < 0.5
        self.note("wheel %s x%d at %d,%d"
                  % ("away" if away else "back", notches, x - main.x, y - main.y))
        self.move(x, y)
        for _ in range(notches):
            self.button(4 if away else 5, True)
            self.button(4 if away else 5, False)
        self.pause(0.1)

    def act_panel(self, main):
        """Clicks into the measurement panel and types a number, or nonsense, with Return:
        the free gaze's deviation box takes what it is given there."""
        span = self.panel_span(main)
        if span is None:
            self.act_key(main)
            return
        x = main.x + self.rng.randint(span[0], max(span[0], span[1] - 1))
        top = self.toolbar_top(main) + TOOL_ROW_HEIGHT
        bottom = min(main.height - STATUS_BAR_HEIGHT, self.screen_size[1] - main.y) - 1
        if bottom < top:
            self.act_key(main)
            return
        y = main.y + self.rng.randint(top, bottom)
        text = "".join(self.rng.choice("0123456789,.-e") for _ in range(self.rng.randint(0, 5)))
        self.note("panel click %d,%d, typed %r, Return" % (x - main.x, y - main.y, text))
        self.click(x, y)
        for ch in text:
            self.key({",": "comma", ".": "period", "-": "minus"}.get(ch, ch))
        self.key("Return")

    def act_drag(self, main):
        start = self.workspace_point(main)
        end = self.workspace_point(main)
        if start is None or end is None:
            self.no_workspace(main)
            return
        (x0, y0), (x1, y1) = start, end
        steps = self.rng.randint(3, 10)
        self.note("drag %d,%d -> %d,%d in %d moves"
                  % (x0 - main.x, y0 - main.y, x1 - main.x, y1 - main.y, steps))
        self.move(x0, y0)
        self.pause(0.05)
        self.button(1, True)
        for i in range(1, steps + 1):
            self.pause(0.03)
            self.move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
        self.pause(0.05)
        self.button(1, False)
        self.pause(0.1)

    def act_context_menu(self, main):
        at = self.workspace_point(main)
        if at is None:
            self.no_workspace(main)
            return
        x, y = at
        self.note("right click %d,%d" % (x - main.x, y - main.y))
        self.click(x, y, 3)
        if self.wait_for_menu():
            self.pick_from_menu(escape_chance=0.15)
        else:
            self.note("no menu opened")

    def act_key(self, main):
        kind = self.rng.random()
        if kind < 0.1:
            # The free gaze's own keys, which move F.
            keys = (self.rng.choice("wasd"),) + (("Shift_L",) if self.rng.random() < 0.3 else ())
        elif kind < 0.3:
            keys = (self.rng.choice("abcdefghijklmnopqrstuvwxyz"),)
        elif kind < 0.5:
            keys = (self.rng.choice(["Left", "Right", "Up", "Down"]),)
        elif kind < 0.75:
            keys = (self.rng.choice(["Escape", "Return", "Tab", "space"]),)
        elif kind < 0.92:
            keys = (self.rng.choice("abcdefghijklmnopqrstuvwxyz"), "Alt_L")
        else:
            keys = ("m", "Control_L")
        self.note("key %s" % "+".join(reversed(keys)))
        self.key(*keys)

    def act_toolbar(self, main):
        if not self.toolbars_shown(main):
            self.note("toolbar hidden, click instead")
            self.act_click(main)
            return
        name = self.deal("toolbar", list(TOOL_BUTTONS))
        self.counts["button " + name] += 1
        x = main.x + TOOL_BUTTONS[name]
        y = main.y + self.toolbar_top(main) + 15
        self.note("toolbar button %s" % name)
        self.click(x, y)
        if name.endswith("-menu") and self.wait_for_menu():
            self.pick_from_menu()

    def act_menu_bar(self, main):
        if self.full_screen(main):
            self.act_toolbar(main)
            return
        index = self.deal("menu bar", list(range(len(MENU_BAR))))
        name, items = MENU_BAR[index]
        self.counts["menu " + name] += 1
        self.note("menu bar: %s" % name)
        self.click(main.x + self.menu_titles[index], main.y + self.menu_bar_height // 2)
        if items == 0:
            return
        menus = self.wait_for_menu()
        if not menus:
            self.note("menu bar: %s did not open" % name)
            return
        if menus[-1].x - main.x < (self.menu_titles[0] + self.menu_titles[1]) // 2:
            # "Datei", whatever was meant: only its first two items, never the last.
            items = 2
        downs = self.rng.randint(1, items)
        self.note("menu bar: Down x%d, Return" % downs)
        for _ in range(downs):
            self.key("Down")
        self.key("Return")

    def act_tour(self, tour):
        collapsed = tour.height < TOUR_COLLAPSED_HEIGHT + 10
        if collapsed:
            weights = {"collapse": 3, "move": 1}
        else:
            weights = {"next": 8, "previous": 3, "answer": 4, "end": 2.5, "collapse": 0.7,
                       "help": 0.7, "move": 0.7}
        name = self.rng.choices(list(weights), list(weights.values()))[0]
        self.counts["tour " + name] += 1
        if name == "answer":
            x, y = tour.x + 40, tour.y + self.rng.randint(225, 320)
            self.note("tour: answer at %d,%d" % (x - tour.x, y - tour.y))
            self.click(x, y)
        elif name == "move":
            x0, y0 = tour.x + self.rng.randint(20, 300), tour.y + 12
            w, h = self.screen_size
            x1 = self.rng.randint(0, w - TOUR_WIDTH)
            y1 = self.rng.randint(0, h - TOUR_HEIGHT) + 12
            self.note("tour: move by its band to %d,%d" % (x1, y1))
            self.move(x0, y0)
            self.button(1, True)
            for i in range(1, 6):
                self.pause(0.03)
                self.move(x0 + (x1 - x0) * i / 5, y0 + (y1 - y0) * i / 5)
            self.button(1, False)
            self.pause(0.1)
        else:
            dx, dy = TOUR_BUTTONS[name]
            self.note("tour: %s" % name)
            self.click(tour.x + dx, tour.y + dy)

    def step(self):
        if self.tend():
            return
        main = self.main_window()
        tour = self.tour_window()
        if tour is not None and self.rng.random() < 0.4:
            self.act_tour(tour)
            return
        actions = {
            "click": (15, self.act_click),
            "drag": (15, self.act_drag),
            "context": (9, self.act_context_menu),
            "key": (9, self.act_key),
            "wheel": (3, self.act_wheel),
            "panel": (3, self.act_panel),
            "toolbar": (22, self.act_toolbar),
            "menu": (8, self.act_menu_bar),
        }
        name = self.rng.choices(list(actions), [w for w, _ in actions.values()])[0]
        self.counts[name] += 1
        actions[name][1](main)

    # -- the run -----------------------------------------------------------------------

    def run(self):
        self.start()
        end = time.monotonic() + self.args.seconds
        next_report = time.monotonic() + PROGRESS_EVERY
        actions = 0
        while time.monotonic() < end:
            self.step()
            actions += 1
            elapsed = self.ping()
            self.note("  ping %.0f ms" % (elapsed * 1000))
            if time.monotonic() >= next_report:
                next_report += PROGRESS_EVERY
                print("monkey: %3.0f s, %d actions, slowest answer %.0f ms" % (
                    time.monotonic() - self.t0, actions, self.ping_worst * 1000), flush=True)
        self.finish()
        return actions

    def finish(self):
        """Closes what is open, then the program the way a user would."""
        for _ in range(40):
            if not self.tend():
                break
            self.ping()
        main = self.main_window()
        if not self.full_screen(main) and self.rng.random() < 0.5:
            self.note("close: Datei > Programm beenden")
            self.click(main.x + self.menu_titles[0], main.y + self.menu_bar_height // 2)
            if self.wait_for_menu():
                self.key("Up")  # wraps round to the last item
                self.key("Return")
            else:
                self.note("close: no menu, the window manager closes it")
                self.close_by_window_manager(main)
        else:
            self.note("close: by the window manager")
            self.close_by_window_manager(main)
        deadline = time.monotonic() + EXIT_TIMEOUT
        while self.proc.poll() is None:
            self.check_output()
            if time.monotonic() > deadline:
                self.screenshot("not-closed.png")
                raise Failure("the program did not exit within %d s of being closed" % EXIT_TIMEOUT)
            time.sleep(0.1)
        time.sleep(0.2)
        self.check_output()
        status = self.proc.returncode
        self.note("exited: %s" % self.describe_status(status))
        if status != 0:
            raise Failure("the program did not close cleanly: " + self.describe_status(status))

    def tail_of_output(self, lines=30):
        """The output's last lines, or the start of a sanitizer report when there is one."""
        try:
            with open(self.output_path, "rb") as f:
                if self.report_at is not None:
                    f.seek(self.report_at)
                    return "\n".join(f.read(20000).decode("utf-8", "replace").splitlines()[:40])
                f.seek(0, os.SEEK_END)
                f.seek(max(0, f.tell() - 20000))
                text = f.read().decode("utf-8", "replace")
        except OSError:
            return ""
        return "\n".join(text.splitlines()[-lines:])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--workdir", required=True)
    parser.add_argument("--log-dir", required=True)
    parser.add_argument("--start", choices=["plain", "free-gaze"], default="plain",
                        help="free-gaze: start in the free gaze with the measurement panel shown")
    args = parser.parse_args()

    monkey = Monkey(args)
    print("monkey: %s for %d s, seed %d, %s start; log: %s" % (
        os.path.basename(args.program), args.seconds, args.seed, args.start, monkey.log_path),
        flush=True)
    started = time.monotonic()
    try:
        actions = monkey.run()
    except Failure as failure:
        monkey.note("FAILED: %s" % failure)
        shot = monkey.screenshot("failure.png")
        monkey.stop()
        print("monkey: FAILED: %s" % failure)
        print("monkey: seed %d, after %.0f s; the last actions:"
              % (args.seed, time.monotonic() - started))
        for line in list(monkey.recent)[-8:]:
            print("    " + line)
        which = "its sanitizer report" if monkey.report_at is not None else "last lines"
        print("monkey: the program's output, %s (all of it: %s):" % (which, monkey.output_path))
        for line in monkey.tail_of_output().splitlines():
            print("    " + line)
        print("monkey: log: %s%s" % (monkey.log_path, ", screen: " + shot if shot else ""))
        return 1
    except (SetupError, error.DisplayError, error.ConnectionClosedError) as problem:
        print("monkey: could not run: %s" % problem)
        return 2
    finally:
        monkey.stop()
    summary = ", ".join("%s %d" % kv for kv in sorted(monkey.counts.items()))
    monkey.note("counts: " + summary)
    print("monkey: passed: %d actions in %.0f s, slowest answer %.0f ms, closed with status 0" % (
        actions, time.monotonic() - started, monkey.ping_worst * 1000))
    print("monkey: log: %s" % monkey.log_path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
