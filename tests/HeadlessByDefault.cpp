// Every test program runs on the headless backend unless its environment
// names another one, so that a test never depends on a display the machine
// happens to have. The X11 tests start their own display and name it.
#include <cstdlib>

namespace {

const bool HeadlessChosen = [] {
  setenv("RILO_BACKEND", "headless", 0);
  return true;
}();

}  // namespace
