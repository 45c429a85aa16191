"""A screenshot of part of KWin's layout, as PNG: kwin_shot.py X Y W H FILE.

KWin hands its screenshots over D-Bus (ScreenShot2) as raw pixels written
to a pipe; the tests' KWin is started with its permission checks off."""
import os
import subprocess
import sys

import dbus

x, y, width, height = (int(v) for v in sys.argv[1:5])
out = sys.argv[5]
shots = dbus.Interface(dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                       "org.kde.KWin.ScreenShot2")
read_end, write_end = os.pipe()
result = shots.CaptureArea(x, y, dbus.UInt32(width), dbus.UInt32(height),
                           {"native-resolution": True}, dbus.types.UnixFd(write_end))
os.close(write_end)
chunks = []
with os.fdopen(read_end, "rb") as pipe:
    while chunk := pipe.read(1 << 16):
        chunks.append(chunk)
data = b"".join(chunks)
w, h, stride = int(result["width"]), int(result["height"]), int(result["stride"])
rows = b"".join(data[r * stride:r * stride + w * 4] for r in range(h))
# QImage's 32-bit formats are 0xAARRGGBB words: B, G, R, A in memory.
subprocess.run(["convert", "-size", f"{w}x{h}", "-depth", "8", "bgra:-", "-alpha", "off", out],
               input=rows, check=True)
