#!/usr/bin/python3
"""A desktop panel that shows status notifier items, as far as an item sees it.

Owns org.kde.StatusNotifierWatcher on the session bus
(DBUS_SESSION_BUS_ADDRESS) at /StatusNotifierWatcher with a host registered
(IsStatusNotifierHostRegistered is true), takes RegisterStatusNotifierItem
calls, and plays the host: on each NewIcon or NewToolTip signal of an item
it reads IconPixmap or ToolTip back from it, as a panel does to show them.
Prints "ready" once the name is owned, "item SERVICE SENDER" for each item
that registers, and the number of reads at exit (SIGTERM). A program measured beside it pays what a panel asks of it.

Needs python3-dbus and python3-gi (Debian's /usr/bin/python3).
"""
import signal
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.bus = bus
        self.items = []
        self.reads = 0

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        print("item", service, sender, flush=True)
        # Qt names its item by its unique name; the path is the protocol's.
        owner = sender if service.startswith("/") or not service else service
        path = service if service.startswith("/") else "/StatusNotifierItem"
        self.items.append(owner)
        self.StatusNotifierItemRegistered(owner)
        for signal_name, prop in (("NewIcon", "IconPixmap"), ("NewToolTip", "ToolTip")):
            self.bus.add_signal_receiver(
                lambda *_, o=owner, p=path, n=prop: self.read(o, p, n),
                signal_name=signal_name, dbus_interface=ITEM, bus_name=owner, path=path)

    def read(self, owner, path, prop):
        self.reads += 1
        self.bus.call_async(owner, path, "org.freedesktop.DBus.Properties", "Get", "ss",
                            (ITEM, prop), lambda *_: None, lambda *_: None)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    # Qt reads the host property through an interface built from the
    # object's introspection, which dbus-python would give without properties.
    @dbus.service.method("org.freedesktop.DBus.Introspectable", out_signature="s")
    def Introspect(self):
        return """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
 <interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
 </interface>
 <interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
 </interface>
 <interface name="org.freedesktop.DBus.Introspectable">
  <method name="Introspect"><arg type="s" direction="out"/></method>
 </interface>
</node>"""

    def properties(self):
        return {
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
        }

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties()

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGINT, loop.quit)
    print("ready", flush=True)
    loop.run()
    print(watcher.reads, flush=True)
    del name
    return 0


if __name__ == "__main__":
    sys.exit(main())
