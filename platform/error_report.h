// The application's standard error report (a message box with the app title),
// and the one boundary every event handler runs inside.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace zentick {

class ErrorReport {
 public:
  virtual ~ErrorReport() = default;
  virtual void Show(const std::string& message) = 0;
};

// Runs an event handler so that an error ends that handler, is shown in the
// standard error report, and never crosses into the window system.
template <typename Handler>
bool Guarded(ErrorReport& report, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
    return true;
  } catch (const std::exception& e) {
    report.Show(e.what());
  } catch (...) {
    report.Show("Unknown error");
  }
  return false;
}

}  // namespace zentick
