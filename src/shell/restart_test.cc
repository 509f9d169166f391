#include "shell/restart.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <fstream>
#include <iterator>
#include <thread>

#include "testing/temp_dir.h"

namespace talmo::shell {
namespace {

// In a child process, as the program does it: a worker asks for the restart, the event loop ends,
// and the process becomes the named program with the original arguments.
TEST(RestartTest, EndsTheEventLoopAndStartsTheProgramWithTheArguments) {
  const testing::TempDir dir;
  const auto marker = dir.path() / "restarted ✓";
  const std::string script = "echo \"started with $0\" > \"$1\"";
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The test program's own application object (see main) came along with the fork.
    char name[] = "talmo";
    std::thread worker([] { request_restart("/bin/sh"); });
    const int status = QCoreApplication::exec();
    worker.join();
    std::string flag = "-c", command = script, zero = "sh-restarted", path = marker.string();
    char* argv[] = {name, flag.data(), command.data(), zero.data(), path.data(), nullptr};
    if (status == 0) exec_requested_restart(argv);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(marker);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "started with sh-restarted\n");
}

TEST(RestartTest, DoesNothingWhenNoRestartWasAsked) {
  char name[] = "talmo";
  char* argv[] = {name, nullptr};
  EXPECT_TRUE(exec_requested_restart(argv));
}

}  // namespace
}  // namespace talmo::shell
