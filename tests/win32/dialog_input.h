// What the dialog tests share: the user's input posted to controls, steps run
// on a dialog's own modal loop, what a list box shows, and the errors shown.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/error_report.h"

namespace zentick::win32::testing {

class Errors : public ErrorReport {
 public:
  void Show(const std::string& message) override { shown.push_back(message); }
  std::vector<std::string> shown;
};

// Runs each step on the dialog's own loop, one a tick, as a user's input
// arrives: a thread timer ticks only once the messages posted before it
// have gone through the modal loop.
class Steps {
 public:
  explicit Steps(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
    current = this;
    timer_ = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) { current->Next(); });
  }
  ~Steps() {
    KillTimer(nullptr, timer_);
    current = nullptr;
  }

 private:
  void Next() {
    if (next_ < steps_.size()) steps_[next_++]();
  }
  static inline Steps* current = nullptr;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  UINT_PTR timer_ = 0;
};

inline RECT PlaceInParent(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

inline std::vector<std::wstring> Rows(HWND list) {
  std::vector<std::wstring> rows;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring row(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
    rows.push_back(row);
  }
  return rows;
}

inline void Type(HWND control, const std::wstring& text) {
  for (wchar_t c : text) PostMessageW(control, WM_CHAR, c, 1);
}

inline void Press(HWND control, WPARAM key) { PostMessageW(control, WM_KEYDOWN, key, 1); }

}  // namespace zentick::win32::testing
