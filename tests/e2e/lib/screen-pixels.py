"""Prints the colours of a small part of the X screen, one RRGGBB per pixel, row by row: faster than
a whole-screen grab, so it can be read between a pointer's arrival and a click.

    python3 screen-pixels.py X Y WIDTH HEIGHT   (uses $DISPLAY; a 24-bit TrueColor screen)
"""
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage = None  # a macro in Xlib; the process ends right after
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2

x, y, width, height = (int(arg) for arg in sys.argv[1:5])
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
image = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, y, width, height, ALL_PLANES, Z_PIXMAP)
if not image:
    sys.exit("cannot read the screen there")
for row in range(height):
    print(" ".join(f"{x11.XGetPixel(image, col, row) & 0xFFFFFF:06x}" for col in range(width)))
x11.XCloseDisplay(display)
