/*
 * Keeps a clip's frames as pixmaps in the X server and shows one by having the server copy it into
 * the window. An instance comes only from create, which first checks that the platform, the
 * window's depth and the byte order suit raw 32-bit pixels. After that, load fills the lists that
 * show indexes: frames, upright pixmaps and mirrored pixmaps, one entry per frame, with 0 for a
 * pixmap that does not exist. Pixmaps last until the next load or the destructor, which both free
 * them through release.
 */
#include "shell/x11_frame_blitter.h"

#include <QGuiApplication>
#include <QSysInfo>

// Xlib after Qt: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "shell/x11_connection.h"

namespace talmo::shell {

struct X11FrameBlitter::Server {
  Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  GC gc = nullptr;
};

std::unique_ptr<X11FrameBlitter> X11FrameBlitter::create(QWidget& window) {
  // The offscreen platform answers to the X11 interface too, with no display behind it.
  Display* const display = x11_display();
  if (display == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) {
    return nullptr;
  }
  auto server = std::make_unique<Server>();
  server->display = display;
  server->window = static_cast<::Window>(window.winId());
  XWindowAttributes attributes;
  if (XGetWindowAttributes(server->display, server->window, &attributes) == 0 ||
      attributes.depth != 32) {
    return nullptr;
  }
  // Frames are sent as they lie in memory: the server must read 32-bit pixels in this byte order.
  const int host_order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst;
  if (ImageByteOrder(server->display) != host_order) return nullptr;
  server->visual = attributes.visual;
  XGCValues values{};
  values.graphics_exposures = False;  // a copy from a whole pixmap never needs redrawing
  // One context serves both the uploads into pixmaps and the copies into the window, since X ties
  // a context to a depth and both are 32 bits deep. It is made after the last check, so no early
  // return leaves one behind.
  server->gc = XCreateGC(server->display, server->window, GCGraphicsExposures, &values);
  return std::unique_ptr<X11FrameBlitter>(new X11FrameBlitter(std::move(server)));
}

X11FrameBlitter::X11FrameBlitter(std::unique_ptr<Server> server) : server_(std::move(server)) {}

X11FrameBlitter::~X11FrameBlitter() {
  release();
  XFreeGC(server_->display, server_->gc);
  XFlush(server_->display);
}

void X11FrameBlitter::release() {
  for (const auto* set : {&upright_, &mirrored_}) {
    for (const unsigned long pixmap : *set) {
      if (pixmap != 0) XFreePixmap(server_->display, pixmap);
    }
  }
  upright_.clear();
  mirrored_.clear();
  frames_.clear();
}

unsigned long X11FrameBlitter::upload(const QImage& frame) const {
  QImage pixels = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const auto width = static_cast<unsigned>(pixels.width());
  const auto height = static_cast<unsigned>(pixels.height());
  const Pixmap pixmap = XCreatePixmap(server_->display, server_->window, width, height, 32);
  // Rows are described by the image's own stride: a frame 100 pixels wide takes 400 bytes a row.
  XImage* image = XCreateImage(server_->display, server_->visual, 32, ZPixmap, 0,
                               reinterpret_cast<char*>(pixels.bits()), width, height, 32,
                               static_cast<int>(pixels.bytesPerLine()));
  if (image == nullptr) {
    XFreePixmap(server_->display, pixmap);
    return 0;
  }
  XPutImage(server_->display, pixmap, server_->gc, image, 0, 0, 0, 0, width, height);
  image->data = nullptr;  // the pixels belong to the QImage
  XDestroyImage(image);
  return pixmap;
}

void X11FrameBlitter::load(const std::vector<QImage>& frames) {
  release();
  frames_ = frames;
  upright_.reserve(frames_.size());
  for (const QImage& frame : frames_) upright_.push_back(upload(frame));
  mirrored_.assign(frames_.size(), 0);
}

void X11FrameBlitter::show(std::size_t index, bool mirrored) {
  if (index >= frames_.size()) return;
  // A reference, so a mirror image uploaded here is kept in its list and the next show of it only
  // copies. An upright pixmap that is 0 is not uploaded again: the window keeps its last picture.
  unsigned long& pixmap = mirrored ? mirrored_[index] : upright_[index];
  if (pixmap == 0 && mirrored) pixmap = upload(frames_[index].mirrored(true, false));
  if (pixmap == 0) return;
  const QImage& frame = frames_[index];
  XCopyArea(server_->display, pixmap, server_->window, server_->gc, 0, 0,
            static_cast<unsigned>(frame.width()), static_cast<unsigned>(frame.height()), 0, 0);
  // Xlib buffers requests; flushing sends the copy now without waiting for an answer.
  XFlush(server_->display);
}

}  // namespace talmo::shell
