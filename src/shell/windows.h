// The program's two windows: the transparent click-through "overlay" over the desktop and the
// "settings" window, whose close request only hides it. UI thread only.
#pragma once

#include <QCloseEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QWebEngineView>

#include <optional>

#include "app_context/context.h"
#include "host/window.h"
#include "shell/frame_pacer.h"
#include "shell/framed_move.h"
#include "shell/pet_layer.h"

namespace talmo::shell {

class Bridge;

inline constexpr const char* kOverlayLabel = "overlay";
inline constexpr const char* kSettingsLabel = "settings";

// A web view showing the program's page for the window `label`.
class WebWindow : public QWebEngineView {
  Q_OBJECT

 public:
  // Takes ownership of `bridge`, the page's way to the back end.
  WebWindow(QWebEngineProfile* profile, const QString& label, const QString& url_path,
            Bridge* bridge, QWidget* parent = nullptr);

  // The page's address; the one it was opened at until the first load has started.
  QUrl address() const;

 private:
  const QUrl start_url_;
};

class SettingsWindow final : public WebWindow {
  Q_OBJECT

 public:
  SettingsWindow(QWebEngineProfile* profile, Bridge* bridge);

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// The overlay: a transparent top-level window with the web view as a child. The view covers only
// the rectangle the page asks for (the whole window for a dialog, the pet's box while it walks
// alone), so the toolkit repaints and flushes only the view's part instead of the whole desktop.
// A move that keeps the view's size happens with the page's next frame (FramedMove). Each new
// page load starts with a view of one pixel: a page that has not said where it draws has drawn
// nothing, and a whole-desktop view would be rendered and copied for every frame of its start.
// Without a compositor its transparent pixels would show black: the window is then shown only where
// the page says it draws and the picture painted for the screen is opaque, worked out from each
// picture before it is flushed, so shape and picture change together however late the page's word
// comes. It starts with nothing shown, as it does again each time the compositor stops; one that
// starts makes it whole. The view's frames are paced (FramePacer) so that painting never takes the
// whole thread.
class OverlayWindow final : public QWidget {
  Q_OBJECT

 public:
  OverlayWindow(QWebEngineProfile* profile, const QString& label, const QString& url_path,
                Bridge* bridge, bool compositor);

  WebWindow& view() { return *view_; }
  // Shows the view only inside `rect`, fitted into the window (desktop::fit_content_rect); a
  // rectangle that follows the pet is placed from the pet layer's window and moves with it.
  void set_view_rect(const host::ContentRect& rect);
  // The native pet's window, which a view rectangle following the pet is placed from.
  void set_pet_layer(PetLayer* layer);
  // The pet's window moved: a view following it moves along, with no new frame from the page.
  void pet_moved();
  // Shows the window only inside `rects` (cut to the window) when the desktop has no compositor;
  // false, the window staying whole, when it has one.
  bool set_shape(const std::vector<host::ContentRect>& rects);
  // The compositor started or stopped.
  void follow_compositor(bool running);
  // Takes the mouse over the view, or lets it all through to the windows below. False when the
  // session is not X11 or the window has no native handle yet.
  bool take_input(bool taking);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shapes the window to the drawn part of what the page says it draws, from the picture last
  // painted for the screen.
  void show_drawn();
  // Sets the X shape (none: the whole window) unless it is already the one shown.
  void shape_as(std::optional<std::vector<QRect>> shape);
  // Places the view where the page asked, and the input region with it.
  void place_view();
  void set_view_geometry();
  // Hears of the frames the view's current drawing surface renders.
  void watch_frames();
  // Brings the X input region to the view's place (where the page draws for), while taking input.
  // False when the window has no native handle yet.
  bool follow_input();

  WebWindow* view_;                             // a child, owned through Qt's parent
  std::optional<host::ContentRect> view_rect_;  // none: the page has not asked yet
  FramedMove move_;
  FramePacer pacer_;
  QRegion said_;  // what the page says it draws, window pixels
  // The X shape in force, native pixels; none for the whole window or when it is not known.
  std::optional<std::vector<QRect>> shown_;
  QPointer<QWidget> painter_;  // the view's surface, heard painting
  QPointer<QQuickWindow> watched_;
  QPointer<PetLayer> pet_layer_;
  bool shaped_;  // while the desktop has no compositor
  bool taking_input_ = false;
  // The input region in force, native pixels; none when not known (or letting all through).
  std::optional<QRect> input_rect_;
};

// The overlay as the application context declares it, on a desktop with a `compositor` or not,
// not yet shown: its page loads meanwhile.
std::unique_ptr<OverlayWindow> create_overlay(QWebEngineProfile* profile,
                                              const app_context::WindowDeclaration& declaration,
                                              Bridge* bridge, bool compositor);

}  // namespace talmo::shell
