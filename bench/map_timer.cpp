// Starts a program and reports how long it took until its first top-level window was mapped,
// and its peak resident memory, as "<milliseconds> <kilobytes>" on stdout.
// Usage: map_timer SETTLE_MS PROGRAM [ARGUMENTS...]
//   The program is left SETTLE_MS milliseconds after the map to paint, then ended with SIGTERM;
//   the peak is the kernel's ru_maxrss for its whole life. DISPLAY names the X server, which
//   should run no window manager (one would reparent the window and map its frame instead).

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kMapTimeoutMs = 30000;

using Clock = std::chrono::steady_clock;

int Fail(const std::string& message) {
  std::fprintf(stderr, "map_timer: %s\n", message.c_str());
  return 1;
}

// Waits for a MapNotify of a child of the root that is not override-redirect (menus and
// tooltips are). False when the time runs out or the program exits first.
bool WaitForTopLevelMap(Display* display, pid_t child, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) return true;
    }
    int status;
    if (waitpid(child, &status, WNOHANG) == child) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 5);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: map_timer SETTLE_MS PROGRAM [ARGUMENTS...]");
  char* end = nullptr;
  const long settleMs = std::strtol(argv[1], &end, 10);
  if (*end != '\0' || settleMs < 0) return Fail(std::string("SETTLE_MS is not a number of milliseconds: ") + argv[1]);

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return Fail("cannot open the X display (is DISPLAY set?)");
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);

  const auto start = Clock::now();
  const pid_t child = fork();
  if (child < 0) return Fail(std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "map_timer: cannot start %s: %s\n", argv[2], std::strerror(errno));
    _exit(127);
  }

  const bool mapped = WaitForTopLevelMap(display, child, kMapTimeoutMs);
  const double mapMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (mapped) usleep(static_cast<useconds_t>(settleMs * 1000));
  kill(child, SIGTERM);
  int status;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return Fail(std::string("wait4: ") + std::strerror(errno));
  XCloseDisplay(display);
  if (!mapped) return Fail(std::string(argv[2]) + " mapped no window");
  std::printf("%.2f %ld\n", mapMs, usage.ru_maxrss);
  return 0;
}
