#include "shell/screen_follower.h"

#include <QGuiApplication>
#include <QScreen>

namespace talmo::shell {
namespace {

// Long enough for the signals of one change to arrive together, short beside a person's reaction.
constexpr int kSettleMs = 200;

}  // namespace

ScreenFollower::ScreenFollower(QObject* parent, std::function<void()> changed)
    : QObject(parent), changed_(std::move(changed)) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { changed_(); });
  auto* app = qGuiApp;
  connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    watch(screen);
    heard();
  });
  connect(app, &QGuiApplication::screenRemoved, this, &ScreenFollower::heard);
  connect(app, &QGuiApplication::primaryScreenChanged, this, &ScreenFollower::heard);
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
}

void ScreenFollower::watch(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, &ScreenFollower::heard);
  connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFollower::heard);
  // A screen's scale factor follows its logical resolution.
  connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenFollower::heard);
}

void ScreenFollower::heard() { settle_.start(); }

}  // namespace talmo::shell
