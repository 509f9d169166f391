// The native floor under the walking pet: a bare Qt program with a 120 px translucent,
// frameless, always-on-top window that walks across the screen at 80 px/s and changes its picture
// on a clock of its own, nothing else. What the program spends above this while its native pet
// layer walks is its own.
//   native_pet_floor [moves per second, default 12] [frames per second, default 12]
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cmath>

namespace {

constexpr int kSize = 120;
constexpr double kSpeed = 80;  // px/s, the pet's walking speed

class Picture final : public QWidget {
 public:
  Picture() {
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      QImage frame(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
      frame.fill(Qt::transparent);
      QPainter pen(&frame);
      pen.setRenderHint(QPainter::Antialiasing);
      pen.setPen(Qt::NoPen);
      pen.setBrush(QColor::fromHsv(static_cast<int>(i) * 30, 180, 220));
      const int radius = 30 + static_cast<int>(i) * 2;
      pen.drawEllipse(QPoint(kSize / 2, kSize / 2), radius, radius);
      frames_[i] = frame;
    }
  }
  void next_frame() {
    shown_ = (shown_ + 1) % frames_.size();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter pen(this);
    pen.setCompositionMode(QPainter::CompositionMode_Source);
    pen.drawImage(0, 0, frames_[shown_]);
  }

 private:
  std::array<QImage, 12> frames_;
  std::size_t shown_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int moves = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 12;
  const int fps = argc > 2 ? std::max(1, QString(argv[2]).toInt()) : 12;
  Picture pet;
  pet.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                     Qt::WindowTransparentForInput);
  pet.setAttribute(Qt::WA_TranslucentBackground);
  const QRect screen = QApplication::primaryScreen()->geometry();
  const int top = screen.height() - kSize - 8;
  const double span = screen.width() - kSize;
  pet.setGeometry(0, top, kSize, kSize);
  pet.show();

  // Back and forth along the bottom, placed by the time walked, as the pet's layer places it.
  QElapsedTimer walked;
  walked.start();
  QTimer mover;
  mover.setTimerType(Qt::PreciseTimer);
  QObject::connect(&mover, &QTimer::timeout, [&] {
    const double travelled = std::fmod(walked.elapsed() * kSpeed / 1000, 2 * span);
    pet.move(static_cast<int>(std::lround(travelled < span ? travelled : 2 * span - travelled)),
             top);
  });
  mover.start(1000 / moves);
  QTimer painter;
  painter.setTimerType(Qt::PreciseTimer);
  QObject::connect(&painter, &QTimer::timeout, &pet, &Picture::next_frame);
  painter.start(1000 / fps);
  return QApplication::exec();
}
