#!/usr/bin/python3
"""BorritTimer as a screen reader sees it over AT-SPI.

Run inside a session bus of its own (dbus-run-session) on a display, with the
program's path as the argument: starts the accessibility bus and the program,
answers the first-launch question through its accessible button, prints the
accessible tree, checks the face's name and value, and starts the timer
through the face's accessible action. Exit 0 when all holds, 77 when AT-SPI
or pyatspi is missing here, 1 otherwise.
"""

import importlib.util
import os
import subprocess
import sys
import time

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def wait_for(what, timeout=15.0, step=0.2):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = what()
        if value:
            return value
        time.sleep(step)
    return None


def bus_ready():
    probe = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
    return probe.returncode == 0


def walk(node, depth=0):
    """Each element below node (node included) with its depth."""
    if node is None or depth > 40:
        return
    yield node, depth
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def describe(node, pyatspi):
    parts = [node.getRoleName(), repr(node.name)]
    if node.description:
        parts.append("description=" + repr(node.description))
    try:
        value = node.queryValue()
        parts.append("value=%g of %g..%g" % (value.currentValue, value.minimumValue, value.maximumValue))
    except NotImplementedError:
        pass
    except Exception:
        pass
    states = node.getState()
    shown = [name for name, state in (("focused", pyatspi.STATE_FOCUSED), ("checked", pyatspi.STATE_CHECKED),
                                      ("pressed", pyatspi.STATE_PRESSED), ("selected", pyatspi.STATE_SELECTED),
                                      ("modal", pyatspi.STATE_MODAL)) if states.contains(state)]
    if shown:
        parts.append("[" + ", ".join(shown) + "]")
    try:
        action = node.queryAction()
        names = ["%s (%s)" % (action.getName(i), action.getDescription(i)) for i in range(action.nActions)]
        if names:
            parts.append("actions: " + ", ".join(names))
    except Exception:
        pass
    return " ".join(parts)


def print_tree(app, pyatspi):
    print("accessible tree of %r:" % app.name)
    for node, depth in walk(app):
        # Qt lists hidden widgets too; a screen reader passes over them.
        if depth and not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        print("  " * depth + describe(node, pyatspi))
    sys.stdout.flush()


def find(app, pyatspi, test):
    for node, _ in walk(app):
        try:
            if node.getState().contains(pyatspi.STATE_SHOWING) and test(node):
                return node
        except Exception:
            continue
    return None


def press(node, action_name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == action_name:
            return action.doAction(i)
    raise AssertionError("no action %r on %r" % (action_name, node.name))


def check(condition, message):
    if not condition:
        raise AssertionError(message)
    print("ok: " + message)


def run(binary):
    import pyatspi
    from gi.repository import Atspi

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                if a is not None and "borrit" in (a.name or "").lower():
                    return a
            return None

        app = wait_for(application)
        check(app is not None, "the program is on the accessibility bus")
        try:
            # Read every property fresh: values change without events for all of them.
            app.set_cache_mask(Atspi.Cache.NONE)
        except Exception:
            pass

        # A fresh profile is asked for its language first: confirm the one offered.
        ok = wait_for(lambda: find(app, pyatspi, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "OK"))
        check(ok is not None, "the language question shows its OK button")
        press(ok, "Press")
        face = wait_for(lambda: None if find(app, pyatspi, lambda n: n.getRole() == pyatspi.ROLE_DIALOG)
                        else find(app, pyatspi, lambda n: n.getRole() == pyatspi.ROLE_PROGRESS_BAR))
        check(face is not None, "the question closed and the face is a progress bar")

        print_tree(app, pyatspi)
        bars = [n for n, _ in walk(app) if n.getRole() == pyatspi.ROLE_PROGRESS_BAR
                and n.getState().contains(pyatspi.STATE_SHOWING)]
        check(len(bars) == 1, "one element shows the time (the ring is not a second one)")
        check(face.name == "Focus, Study", "the face is named %r" % face.name)
        check(face.description == "Stopped, 25 minutes 0 seconds left", "the face reads %r" % face.description)
        check(face.queryValue().currentValue == 1500, "its value is 1500 seconds left")
        settings = find(app, pyatspi, lambda n: n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON)
                        and n.name == "Settings")
        check(settings is not None, "the settings button is a button named Settings")

        press(face, "Press")
        running = wait_for(lambda: not face.description.startswith("Stopped")
                           and face.queryValue().currentValue < 1500, timeout=10)
        check(bool(running), "the face's Press action started the timer: %r, %g s"
              % (face.description, face.queryValue().currentValue))
        action = face.queryAction()
        check(action.getDescription(0) == "Pause", "the action is now described as %r" % action.getDescription(0))
        return 0
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_smoke.py PROGRAM")
        return 1
    if importlib.util.find_spec("pyatspi") is None:
        print("SKIP: pyatspi is not installed (Debian: python3-pyatspi)")
        return SKIP
    if not os.access(LAUNCHER, os.X_OK):
        print("SKIP: %s is missing (Debian: at-spi2-core)" % LAUNCHER)
        return SKIP
    bus = subprocess.Popen([LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    try:
        if not wait_for(bus_ready, timeout=10):
            print("SKIP: the accessibility bus did not start")
            return SKIP
        try:
            return run(sys.argv[1])
        except AssertionError as e:
            print("FAIL: %s" % e)
            return 1
    finally:
        bus.terminate()
        try:
            bus.wait(5)
        except subprocess.TimeoutExpired:
            bus.kill()


if __name__ == "__main__":
    sys.exit(main())
