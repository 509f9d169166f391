#include "shell/quit_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>

namespace talmo::shell {
namespace {

// Runs `body` in a child process (which has the test program's application object, see main)
// and returns its wait status.
template <typename Body>
int in_child(Body body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(QuitSignalsTest, EachQuitSignalEndsTheEventLoopThroughTheQuitAction) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const int status = in_child([signal_number] {
      bool quit_ran = false;
      const QuitSignals quit_signals([&quit_ran] {
        quit_ran = true;
        QCoreApplication::exit(7);
      });
      QTimer::singleShot(0, [signal_number] { ::kill(::getpid(), signal_number); });
      const int loop_status = QCoreApplication::exec();
      return quit_ran ? loop_status : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
  }
}

TEST(QuitSignalsTest, ASecondSignalEndsTheProcessAtOnce) {
  const int status = in_child([] {
    const QuitSignals quit_signals([] {});  // a quit that never ends the loop
    ::kill(::getpid(), SIGTERM);
    ::kill(::getpid(), SIGTERM);
    return 1;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

TEST(QuitSignalsTest, ASignalWhoseQuitNeverComesEndsTheProcessAfterTheLimit) {
  const int status = in_child([] {
    const QuitSignals quit_signals([] {}, std::chrono::seconds(1));
    ::kill(::getpid(), SIGTERM);
    // A UI thread that does not get back to its loop for a minute.
    for (int second = 0; second < 60; ++second) ::sleep(1);
    return 1;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

}  // namespace
}  // namespace talmo::shell
