// X11FrameBlitter: shows a clip's frames in a translucent top-level window on X11 from pictures
// kept in the X server. Each frame is uploaded once per clip (its mirror image when first needed)
// and showing one is a single copy request: through Qt's backing store every frame was a paint, a
// round trip to the server to wait for the last picture to be read, and the picture sent again.
// UI thread only.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

namespace talmo::shell {

class X11FrameBlitter {
 public:
  // A blitter drawing into `window`, or nothing when the session is not X11 or the window has no
  // alpha channel of its own (32 bits deep). Creates the window's native handle.
  static std::unique_ptr<X11FrameBlitter> create(QWidget& window);
  ~X11FrameBlitter();
  X11FrameBlitter(const X11FrameBlitter&) = delete;
  X11FrameBlitter& operator=(const X11FrameBlitter&) = delete;

  // Replaces the frames kept in the server.
  void load(const std::vector<QImage>& frames);
  // Shows frame `index`, mirrored left to right when `mirrored`, at the window's top left corner.
  void show(std::size_t index, bool mirrored);

 private:
  struct Server;
  explicit X11FrameBlitter(std::unique_ptr<Server> server);
  unsigned long upload(const QImage& frame) const;
  void release();

  std::unique_ptr<Server> server_;
  std::vector<QImage> frames_;
  std::vector<unsigned long> upright_;   // X pixmaps, one per frame
  std::vector<unsigned long> mirrored_;  // uploaded on first use; 0 until then
};

}  // namespace talmo::shell
