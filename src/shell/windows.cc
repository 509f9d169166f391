#include "shell/windows.h"

#include <QBackingStore>
#include <QQuickWidget>
#include <QResizeEvent>
#include <QWindow>

#include "desktop/content_rect.h"
#include "logging/logging.h"
#include "shell/drawn_region.h"
#include "shell/schemes.h"
#include "shell/taskbar_skip.h"
#include "shell/web_page.h"
#include "shell/x11_input_region.h"
#include "shell/xwayland.h"

namespace talmo::shell {
namespace {

// A rectangle of the window's logical pixels in the native pixels X counts.
QRect native_pixels(const QRect& rect, qreal ratio) {
  return QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio)
      .toAlignedRect();
}

}  // namespace

WebWindow::WebWindow(QWebEngineProfile* profile, const QString& label, const QString& url_path,
                     Bridge* bridge, QWidget* parent)
    : QWebEngineView(parent), start_url_(QString::fromLatin1(kAppOrigin) + url_path) {
  setObjectName(label);
  setPage(new TalmoPage(profile, label, bridge, this));  // owned by the view
  load(start_url_);
}

QUrl WebWindow::address() const {
  const QUrl shown = url();
  return shown.isEmpty() ? start_url_ : shown;
}

SettingsWindow::SettingsWindow(QWebEngineProfile* profile, Bridge* bridge)
    : WebWindow(profile, QString::fromLatin1(kSettingsLabel), QStringLiteral("/index.html"),
                bridge) {
  skip_taskbar_and_pager(*this);  // the tray and a second launch bring it up
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
  if (isVisible()) {
    logging::logger("talmo_lib")->error("hide settings: the window did not hide");
  }
}

OverlayWindow::OverlayWindow(QWebEngineProfile* profile, const QString& label,
                             const QString& url_path, Bridge* bridge, bool compositor)
    : view_(new WebWindow(profile, label, url_path, bridge, this)),
      move_(*view_),
      shaped_(!compositor) {
  setObjectName(label);
  setFocusProxy(view_);  // keyboard focus for typing in the pop-up and the quiz
  connect(view_, &QWebEngineView::loadStarted, this, [this] {
    view_rect_.reset();
    place_view();
    set_shape({});  // a new page has said nothing yet
  });
  place_view();
  if (shaped_) {
    logging::logger("talmo_lib::desktop")
        ->info(
            "no compositor: the overlay shows only what its page draws (X shape), and the page "
            "draws the pet");
  }
}

bool OverlayWindow::set_shape(const std::vector<host::ContentRect>& rects) {
  if (!shaped_) return false;
  QRegion said;
  for (const host::ContentRect& rect : desktop::clip_to_window(rects, width(), height())) {
    said += QRect(static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                  static_cast<int>(rect.height));
  }
  watch_frames();
  // Painted again, what changed is shaped before it is flushed: X keeps no pixel flushed outside
  // the shape, and what is said to be drawn only now may already be in the picture.
  const QRegion changed = said ^ said_;
  said_ = said;
  if (!changed.isEmpty()) update(changed);
  return true;
}

void OverlayWindow::follow_compositor(bool running) {
  shaped_ = !running;
  said_ = QRegion();
  watch_frames();
  show_drawn();
  if (!shaped_) update();  // drawn outside the old shape, the picture was never flushed there
}

void OverlayWindow::show_drawn() {
  std::optional<std::vector<QRect>> shape;
  if (shaped_) {
    shape.emplace();
    // A window being made has a backing store that cannot paint yet, and nothing drawn to read.
    QBackingStore* store =
        said_.isEmpty() || !testAttribute(Qt::WA_WState_Created) ? nullptr : backingStore();
    QPaintDevice* device = store == nullptr ? nullptr : store->paintDevice();
    if (device != nullptr && device->devType() == QInternal::Image) {
      const qreal ratio = devicePixelRatioF();
      QRegion native;
      for (const QRect& rect : said_) native += native_pixels(rect, ratio);
      shape = drawn_rects(*static_cast<QImage*>(device), native);
    }
  }
  shape_as(std::move(shape));
}

void OverlayWindow::shape_as(std::optional<std::vector<QRect>> shape) {
  if (shape == shown_) return;
  shown_ = set_x11_bounding_shape(*this, shape) ? std::move(shape) : std::nullopt;
}

void OverlayWindow::set_view_rect(const host::ContentRect& rect) {
  view_rect_ = rect;
  place_view();
}

void OverlayWindow::set_pet_layer(PetLayer* layer) {
  pet_layer_ = layer;
  place_view();
}

void OverlayWindow::pet_moved() {
  if (view_rect_ && view_rect_->follows_pet) place_view();
}

void OverlayWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place_view();
}

bool OverlayWindow::event(QEvent* event) {
  if (event->type() == QEvent::WinIdChange) {
    // A new native window has no shape and has drawn nothing: it is shaped before it is first
    // mapped, without reading a picture it does not have yet.
    shown_.reset();
    if (shaped_) shape_as(std::vector<QRect>{});
    move_.route_input_of(windowHandle());
    const bool handled = QWidget::event(event);
    take_input(taking_input_);
    return handled;
  }
  if (event->type() != QEvent::UpdateRequest) return QWidget::event(event);
  watch_frames();  // a new renderer's surface is paced from its first paint
  // Handling an update request paints the drawn frames and flushes them to the screen.
  const bool handled = pacer_.timed([&] { return QWidget::event(event); });
  // A paint of this window alone (where the view was) is shaped once it is flushed.
  show_drawn();
  return handled;
}

bool OverlayWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != painter_ || event->type() != QEvent::Paint || !shaped_) return false;
  // The view paints the last part of the picture before it is flushed: the shape follows it
  // first, so no flushed frame shows a pixel it leaves transparent.
  const bool handled = watched->event(event);
  show_drawn();
  return handled;
}

bool OverlayWindow::take_input(bool taking) {
  taking_input_ = taking;
  input_rect_.reset();
  return taking ? follow_input() : set_x11_input_passthrough(*this, true);
}

bool OverlayWindow::follow_input() {
  if (!taking_input_) return true;
  // Only the view takes the mouse: a click-through the page forgot to ask for again (a page gone
  // wrong, a renderer lost) never swallows the clicks far from what it draws.
  const QRect native =
      native_pixels(QRect(move_.held().value_or(view_->pos()), view_->size()), devicePixelRatioF());
  if (native == input_rect_) return true;
  const bool set = set_x11_input_rect(*this, native);
  input_rect_ = set ? std::optional(native) : std::nullopt;
  return set;
}

void OverlayWindow::place_view() {
  set_view_geometry();
  follow_input();
}

void OverlayWindow::set_view_geometry() {
  if (!view_rect_) {
    move_.cancel();
    view_->setGeometry(0, 0, 1, 1);
    return;
  }
  host::ContentRect asked = *view_rect_;
  if (asked.follows_pet && pet_layer_) {
    const QPoint pet = pet_layer_->placed();
    asked.x += pet.x();
    asked.y += pet.y();
  }
  const host::ContentRect fitted = desktop::fit_content_rect(asked, width(), height());
  const QRect wanted(static_cast<int>(fitted.x), static_cast<int>(fitted.y),
                     static_cast<int>(fitted.width), static_cast<int>(fitted.height));
  // Following the pet, the page draws nothing new for a move: the view moves with the pet now.
  if (wanted.size() == view_->size() && view_->isVisible() && !asked.follows_pet) {
    watch_frames();
    move_.request(wanted.topLeft());
    return;
  }
  move_.cancel();
  view_->setGeometry(wanted);
}

void OverlayWindow::watch_frames() {
  // The view draws through a scene-graph widget of its own, made anew with each renderer.
  auto* surface = qobject_cast<QQuickWidget*>(view_->focusProxy());
  // A held frame would leave the X shape, which follows the painted pictures, on the frame before.
  pacer_.pace(shaped_ ? nullptr : surface);
  if (surface != painter_) {
    if (painter_) painter_->removeEventFilter(this);
    painter_ = surface;
    if (surface != nullptr) surface->installEventFilter(this);
  }
  QQuickWindow* window = surface == nullptr ? nullptr : surface->quickWindow();
  if (window == watched_) return;
  if (watched_) disconnect(watched_, nullptr, this, nullptr);
  watched_ = window;
  if (window != nullptr) {
    connect(window, &QQuickWindow::afterRendering, this, [this] { move_.frame_drawn(); });
  }
}

std::unique_ptr<OverlayWindow> create_overlay(QWebEngineProfile* profile,
                                              const app_context::WindowDeclaration& declaration,
                                              Bridge* bridge, bool compositor) {
  auto overlay = std::make_unique<OverlayWindow>(profile, QString::fromStdString(declaration.label),
                                                 QString::fromStdString(declaration.url_path),
                                                 bridge, compositor);
  Qt::WindowFlags flags = Qt::Window;
  if (!declaration.decorations) flags |= Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
  if (declaration.always_on_top) flags |= Qt::WindowStaysOnTopHint;
  if (declaration.skip_taskbar) {
    flags |= Qt::Tool;
    skip_taskbar_and_pager(*overlay);
  }
  if (on_xwayland()) {
    // The compositor would place a managed overlay where it likes, framed: it must cover the
    // screen from the origin it is given.
    flags |= Qt::BypassWindowManagerHint;
    logging::logger("talmo_lib::desktop")
        ->info(
            "Xwayland: the overlay stays out of window management to cover the screen from its "
            "origin");
  }
  overlay->setWindowFlags(flags);
  if (declaration.transparent) {
    overlay->setAttribute(Qt::WA_TranslucentBackground);
    overlay->view().page()->setBackgroundColor(Qt::transparent);
  }
  overlay->setWindowTitle(QString::fromStdString(declaration.title));
  overlay->setGeometry(declaration.x, declaration.y, declaration.width, declaration.height);
  return overlay;
}

}  // namespace talmo::shell
