// talmo_fake_service [port]: runs the test web service on 127.0.0.1 until its standard input
// closes or it is terminated; prints "listening <port>" once it accepts connections.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "fake_service/fake_service.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  talmo::fake_service::FakeService service;
  const int port = service.start(argc > 1 ? std::atoi(argv[1]) : 0);
  if (port < 0) {
    std::cerr << "cannot listen\n";
    return 1;
  }
  std::cout << "listening " << port << std::endl;
  std::string ignored;
  while (std::getline(std::cin, ignored)) {
  }
  service.stop();
  return 0;
}
