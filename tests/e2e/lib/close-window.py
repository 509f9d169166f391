"""Asks an X window to close the way a window manager's close button does (WM_DELETE_WINDOW).

    python3 close-window.py WINDOW_ID   (uses $DISPLAY)
"""
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

CLIENT_MESSAGE = 33
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1], 0)
# XClientMessageEvent laid out in the longs of an XEvent (64-bit, little-endian).
event = (ctypes.c_long * 24)()
event[0] = CLIENT_MESSAGE
event[2] = 1  # send_event
event[3] = display
event[4] = window
event[5] = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event[6] = 32  # format
event[7] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event[8] = 0  # CurrentTime
if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
    sys.exit("the event could not be sent")
x11.XFlush(display)
x11.XCloseDisplay(display)
