// RAII owners for the system handles the adapters create: GDI objects, DCs,
// kernel and file handles, windows, icons, menus, registry keys, COM.
#pragma once

#include <objbase.h>
#include <windows.h>

#include <utility>

namespace zentick::win32 {

// Most handles are invalid when null; file handles are invalid when
// INVALID_HANDLE_VALUE, which `Invalid` names for them.
template <typename H>
struct NullIsInvalid {
  static H Value() { return H{}; }
};
struct InvalidHandleValue {
  static HANDLE Value() { return INVALID_HANDLE_VALUE; }
};

template <typename H, typename Deleter, typename Invalid = NullIsInvalid<H>>
class Owned {
 public:
  Owned() = default;
  explicit Owned(H h) : h_(h) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& o) noexcept : h_(std::exchange(o.h_, Invalid::Value())) {}
  Owned& operator=(Owned&& o) noexcept {
    if (this != &o) Reset(std::exchange(o.h_, Invalid::Value()));
    return *this;
  }
  ~Owned() { Reset(); }
  H get() const { return h_; }
  explicit operator bool() const { return h_ != Invalid::Value() && h_ != H{}; }
  void Reset(H h = Invalid::Value()) {
    if (*this) Deleter{}(h_);
    h_ = h;
  }
  H Release() { return std::exchange(h_, Invalid::Value()); }

 private:
  H h_ = Invalid::Value();
};

struct GdiObjectDeleter {
  void operator()(HGDIOBJ h) const { DeleteObject(h); }
};
struct DcDeleter {
  void operator()(HDC h) const { DeleteDC(h); }
};
struct HandleDeleter {
  void operator()(HANDLE h) const { CloseHandle(h); }
};
struct IconDeleter {
  void operator()(HICON h) const { DestroyIcon(h); }
};
struct WindowDeleter {
  void operator()(HWND h) const { DestroyWindow(h); }
};
struct MenuDeleter {
  void operator()(HMENU h) const { DestroyMenu(h); }
};
struct RegKeyDeleter {
  void operator()(HKEY h) const { RegCloseKey(h); }
};
struct FindDeleter {
  void operator()(HANDLE h) const { FindClose(h); }
};
struct ModuleDeleter {
  void operator()(HMODULE h) const { FreeLibrary(h); }
};

using OwnedBitmap = Owned<HBITMAP, GdiObjectDeleter>;
using OwnedBrush = Owned<HBRUSH, GdiObjectDeleter>;
using OwnedFont = Owned<HFONT, GdiObjectDeleter>;
using OwnedRegion = Owned<HRGN, GdiObjectDeleter>;
using OwnedDc = Owned<HDC, DcDeleter>;
using OwnedHandle = Owned<HANDLE, HandleDeleter>;  // processes, threads, events
using OwnedFile = Owned<HANDLE, HandleDeleter, InvalidHandleValue>;
using OwnedFind = Owned<HANDLE, FindDeleter, InvalidHandleValue>;
using OwnedIcon = Owned<HICON, IconDeleter>;
using OwnedWindow = Owned<HWND, WindowDeleter>;
using OwnedMenu = Owned<HMENU, MenuDeleter>;
using OwnedKey = Owned<HKEY, RegKeyDeleter>;
using OwnedModule = Owned<HMODULE, ModuleDeleter>;

// A 32-bit top-down DIB of w x h: rows top first, bytes B, G, R, A.
inline BITMAPINFO TopDownDib32(int width, int height) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

// A window's or the screen's device context, released with the window it came from.
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// Selects an object into a DC and puts the previous one back on scope exit,
// so the object can be deleted afterwards.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() {
    if (old_) SelectObject(dc_, old_);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A COM interface pointer, released once.
template <typename T>
class Com {
 public:
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (p_) p_->Release();
  }
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// COM on this thread for the scope; a nested initialisation is harmless and
// a failed one is not undone.
class ComInit {
 public:
  ComInit() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ComInit(const ComInit&) = delete;
  ComInit& operator=(const ComInit&) = delete;
  ~ComInit() {
    if (ok_) CoUninitialize();
  }

 private:
  bool ok_;
};

}  // namespace zentick::win32
