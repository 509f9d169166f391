/*
 * Funnels toolkit signals and native X events into one single-shot timer, so that a burst of them
 * ends in one callback. Screens present at construction and those added later are watched alike.
 */
#include "shell/screen_follower.h"

#include <QGuiApplication>
#include <QScreen>

#include "shell/x11_monitors.h"

namespace talmo::shell {
namespace {

// Long enough for the signals of one change to arrive together, short beside a person's reaction.
constexpr int kSettleMs = 200;

}  // namespace

ScreenFollower::ScreenFollower(QObject* parent, std::function<void()> changed)
    : QObject(parent), changed_(std::move(changed)) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] {
    // The monitors are read first, so that the callback already works from the new layout.
    reread_x11_monitors();
    changed_();
  });
  auto* app = qGuiApp;
  connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    watch(screen);
    heard();
  });
  connect(app, &QGuiApplication::screenRemoved, this, &ScreenFollower::heard);
  connect(app, &QGuiApplication::primaryScreenChanged, this, &ScreenFollower::heard);
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
  app->installNativeEventFilter(this);
}

bool ScreenFollower::nativeEventFilter(const QByteArray& type, void* event, qintptr*) {
  if (type == "xcb_generic_event_t" && is_randr_change(event)) heard();
  // False lets the event travel on to the toolkit, which handles it as well.
  return false;
}

void ScreenFollower::watch(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, &ScreenFollower::heard);
  connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFollower::heard);
  // A screen's scale factor follows its logical resolution.
  connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenFollower::heard);
}

// Starting a running timer begins its wait anew: news at 0, 150 and 300 ms gives one callback at
// about 500 ms.
void ScreenFollower::heard() { settle_.start(); }

}  // namespace talmo::shell
