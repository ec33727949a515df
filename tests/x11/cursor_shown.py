#!/usr/bin/env python3
"""Exits with 0 while the X server shows a cursor with any visible pixel, 1
while the cursor is blank (hidden by a program), 2 when the server cannot be
asked. Reads the cursor image through the XFixes extension, which screenshots
leave out."""

import ctypes
import ctypes.util
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short),
        ("y", ctypes.c_short),
        ("width", ctypes.c_ushort),
        ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort),
        ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong),
        ("name", ctypes.c_char_p),
    ]


def main():
    xlib_path = ctypes.util.find_library("X11")
    xfixes_path = ctypes.util.find_library("Xfixes")
    if xlib_path is None or xfixes_path is None:
        return 2
    xlib = ctypes.CDLL(xlib_path)
    xfixes = ctypes.CDLL(xfixes_path)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        return 2
    try:
        image = xfixes.XFixesGetCursorImage(display)
        if not image:
            return 2
        cursor = image.contents
        count = cursor.width * cursor.height
        visible = any((cursor.pixels[i] >> 24) & 0xFF for i in range(count))
        xlib.XFree(image)
        return 0 if visible else 1
    finally:
        xlib.XCloseDisplay(display)


if __name__ == "__main__":
    sys.exit(main())
