#!/usr/bin/python3
"""The session's screen saver turning on, as a desktop announces it.

Owns org.freedesktop.ScreenSaver and org.gnome.ScreenSaver on the session
bus (DBUS_SESSION_BUS_ADDRESS), each with its object (/org/freedesktop/
ScreenSaver, /org/gnome/ScreenSaver; interface = the bus name) answering
GetActive with true (and taking Inhibit calls, as a saver does), then, a
moment later, emits ActiveChanged(true) from both, prints "active" and stays
until it is killed. The moment between is there as on a desktop, where the
saver is on the bus long before it turns on: a program sees the names'
new owner before the signal. Programs that follow the saver
listen to that signal from the names' owners; the X server's own saver
is not what desktops use.

Needs python3-dbus and python3-gi (Debian's /usr/bin/python3).
"""
import signal
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SAVERS = (
    ("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"),
    ("org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"),
)


def saver_class(interface):
    class Saver(dbus.service.Object):
        @dbus.service.method(interface, out_signature="b")
        def GetActive(self):
            return True

        @dbus.service.method(interface, out_signature="u")
        def GetActiveTime(self):
            return 1

        @dbus.service.method(interface, in_signature="ss", out_signature="u")
        def Inhibit(self, application, reason):
            self.cookie = getattr(self, "cookie", 0) + 1
            return self.cookie

        @dbus.service.method(interface, in_signature="u")
        def UnInhibit(self, cookie):
            pass

        @dbus.service.signal(interface, signature="b")
        def ActiveChanged(self, active):
            pass

    return Saver


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    names, objects = [], []
    for name, path in SAVERS:
        # Keeping the BusName object keeps the name owned.
        names.append(dbus.service.BusName(name, bus, do_not_queue=True))
        objects.append(saver_class(name)(bus, path))

    def activate():
        for saver in objects:
            saver.ActiveChanged(True)
        bus.flush()
        print("active", flush=True)
        return False

    GLib.timeout_add(1000, activate)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGINT, loop.quit)
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
