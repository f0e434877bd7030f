/*
 * Gets the password either from a prompt on the controlling terminal or from the environment. The
 * prompt opens /dev/tty instead of using the standard streams, so it works while those are
 * redirected. EchoOff lives inside the try block, so the terminal is restored before either close
 * of the descriptor.
 */
#include "password.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace host {
namespace {

// Restores the terminal's echo whatever way the read ends.
class EchoOff {
 public:
  explicit EchoOff(int fd) : fd_(fd) {
    // A throw here leaves the object unconstructed, so the destructor doesn't run and the unfilled
    // `saved_` is not written back.
    if (tcgetattr(fd_, &saved_) != 0) throw std::runtime_error("cannot ask for the password: no terminal");
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH also discards what was typed before the prompt appeared.
    tcsetattr(fd_, TCSAFLUSH, &quiet);
  }
  ~EchoOff() { tcsetattr(fd_, TCSAFLUSH, &saved_); }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  int fd_;
  termios saved_{};
};

std::string PromptWithoutEcho(const char* prompt) {
  const int fd = open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot ask for the password: no terminal");
  std::string password;
  try {
    EchoOff quiet(fd);
    [[maybe_unused]] const auto written = write(fd, prompt, std::char_traits<char>::length(prompt));
    char ch = 0;
    while (read(fd, &ch, 1) == 1 && ch != '\n' && ch != '\r') password += ch;
    // The user's Enter was not echoed, so the line break is written here.
    [[maybe_unused]] const auto newline = write(fd, "\n", 1);
  } catch (...) {
    close(fd);
    throw;
  }
  close(fd);
  return password;
}

}  // namespace

std::string DatabasePassword(bool ask) {
  if (ask) return PromptWithoutEcho("Database password: ");
  const char* from_environment = std::getenv("TALLYRA_PASSWORD");
  return from_environment ? from_environment : "";
}

}  // namespace host
