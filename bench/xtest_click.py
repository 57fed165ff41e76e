#!/usr/bin/env python3
"""A real click through the X server, timed to the last damage rectangle it causes.

Usage: xtest_click.py PID CLICKS BEFORE_X,BEFORE_Y|- X,Y [SETUP_X,SETUP_Y]

Finds the visible window of process PID, moves the pointer onto X,Y (window coordinates) and
clicks there CLICKS times through XTest; each click is timed from the button's press to the last
XDamage rectangle of the window that follows it (none for 150 ms ends the click's time). With
BEFORE_X,BEFORE_Y, each timed click comes after an untimed click there (such as "Сброс") and the
window's settling; SETUP_X,SETUP_Y is clicked once first (such as "Выполнение"). Prints "median least greatest" in milliseconds.
"""
import ctypes
import ctypes.util
import select
import statistics
import subprocess
import sys
import time

QUIET_S = 0.150
LONGEST_S = 3.0

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
xdamage = ctypes.CDLL("libXdamage.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                      ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]
xdamage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_int)]
xdamage.XDamageCreate.restype = ctypes.c_ulong
xdamage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
REPORT_RAW_RECTANGLES = 0


def window_of(pid):
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                           check=True, capture_output=True, text=True).stdout.split()
    return int(found[-1])


def main():
    pid, clicks = int(sys.argv[1]), int(sys.argv[2])
    before = None if sys.argv[3] == "-" else [int(v) for v in sys.argv[3].split(",")]
    target = [int(v) for v in sys.argv[4].split(",")]
    window = window_of(pid)
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xtest_click.py: no display")
    event_base, error_base = ctypes.c_int(), ctypes.c_int()
    if not xdamage.XDamageQueryExtension(display, ctypes.byref(event_base),
                                         ctypes.byref(error_base)):
        sys.exit("xtest_click.py: the server has no DAMAGE")
    xdamage.XDamageCreate(display, window, REPORT_RAW_RECTANGLES)
    root = x11.XDefaultRootWindow(display)
    fd = x11.XConnectionNumber(display)
    event = ctypes.create_string_buffer(256)

    def root_point(point):
        rx, ry, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        x11.XTranslateCoordinates(display, window, root, point[0], point[1], ctypes.byref(rx),
                                  ctypes.byref(ry), ctypes.byref(child))
        return rx.value, ry.value

    def last_damage(start):
        """The time of the last damage event after start, or None; returns once none comes
        for QUIET_S."""
        last = None
        while True:
            while x11.XPending(display):
                x11.XNextEvent(display, event)
                if ctypes.c_int.from_buffer(event).value == event_base.value:
                    last = time.monotonic()
            since = last if last is not None else start
            wait = since + QUIET_S - time.monotonic()
            if wait <= 0 or time.monotonic() - start > LONGEST_S:
                return last
            select.select([fd], [], [], wait)

    def click(point):
        x, y = root_point(point)
        xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
        x11.XSync(display, 0)
        last_damage(time.monotonic())  # the hover's repaint, untimed
        start = time.monotonic()
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        x11.XFlush(display)
        last = last_damage(start)
        return None if last is None else (last - start) * 1000

    if len(sys.argv) > 5:
        click([int(v) for v in sys.argv[5].split(",")])
    times = []
    for _ in range(clicks):
        if before is not None:
            click(before)
        ms = click(target)
        if ms is None:
            sys.exit("xtest_click.py: a click damaged nothing in the window")
        times.append(ms)
    print(f"{statistics.median(times):.2f} {min(times):.2f} {max(times):.2f}")


main()
