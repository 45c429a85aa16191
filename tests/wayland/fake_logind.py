"""Just enough of logind, on the test's own D-Bus, for KWin's screen locker
to take it for the session's: fake_logind.py READY_FILE.

The locker asks for the session of its process and then listens to that
session's Lock and Unlock signals, which logind sends when someone runs
`loginctl lock-session` or `loginctl unlock-session` (which call the
Manager's LockSession and UnlockSession).
The locker's "locked" hint is written, one line each time, to standard
output. READY_FILE is made once the name is taken."""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

SERVICE = "org.freedesktop.login1"
MANAGER = "org.freedesktop.login1.Manager"
SESSION = "org.freedesktop.login1.Session"
SESSION_PATH = "/org/freedesktop/login1/session/e2e"


class Session(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, SESSION_PATH)
        self.locked_hint = False

    # The signals a locker follows.
    @dbus.service.signal(SESSION)
    def Lock(self):
        pass

    @dbus.service.signal(SESSION)
    def Unlock(self):
        pass

    @dbus.service.method(SESSION, in_signature="b", out_signature="")
    def SetLockedHint(self, locked):
        self.locked_hint = bool(locked)
        print(f"locked hint {'on' if locked else 'off'}", flush=True)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SESSION and name == "LockedHint":
            return dbus.Boolean(self.locked_hint)
        raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.UnknownProperty")


class Manager(dbus.service.Object):
    def __init__(self, bus, session):
        super().__init__(bus, "/org/freedesktop/login1")
        self.session = session

    @dbus.service.method(MANAGER, in_signature="u", out_signature="o")
    def GetSessionByPID(self, pid):
        return dbus.ObjectPath(SESSION_PATH)

    @dbus.service.method(MANAGER, in_signature="s", out_signature="o")
    def GetSession(self, name):
        return dbus.ObjectPath(SESSION_PATH)

    # loginctl names the session, or leaves the name empty for the
    # caller's own: there is only the one here.
    @dbus.service.method(MANAGER, in_signature="s", out_signature="")
    def LockSession(self, name):
        self.session.Lock()

    @dbus.service.method(MANAGER, in_signature="s", out_signature="")
    def UnlockSession(self, name):
        self.session.Unlock()


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
session = Session(bus)
manager = Manager(bus, session)
name = dbus.service.BusName(SERVICE, bus)
open(sys.argv[1], "w").close()
GLib.MainLoop().run()
