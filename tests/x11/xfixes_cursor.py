"""Reads the cursor image the X server shows through the XFixes extension,
which screenshots leave out."""

import ctypes
import ctypes.util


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


class Cursor:
    """One cursor image: its size, hot spot and ARGB pixels, row by row."""

    def __init__(self, image):
        self.width = image.width
        self.height = image.height
        self.xhot = image.xhot
        self.yhot = image.yhot
        self.pixels = [image.pixels[i] & 0xFFFFFFFF for i in range(image.width * image.height)]

    def visible(self):
        return any((pixel >> 24) & 0xFF for pixel in self.pixels)


class CursorReader:
    """A connection to the X server that reads the cursor shown now."""

    def __init__(self, xlib, xfixes, display):
        self._xlib = xlib
        self._xfixes = xfixes
        self._display = display

    def read(self):
        """The cursor shown now, or None when the server answers none."""
        image = self._xfixes.XFixesGetCursorImage(self._display)
        if not image:
            return None
        cursor = Cursor(image.contents)
        self._xlib.XFree(image)
        return cursor

    def close(self):
        self._xlib.XCloseDisplay(self._display)


def open_reader():
    """A reader of the server of $DISPLAY; None when the libraries or the
    server cannot be had."""
    xlib_path = ctypes.util.find_library("X11")
    xfixes_path = ctypes.util.find_library("Xfixes")
    if xlib_path is None or xfixes_path is None:
        return None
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
        return None
    return CursorReader(xlib, xfixes, display)
