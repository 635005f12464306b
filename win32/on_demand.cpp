/*
 * Wrappers with the signatures of comctl32 and comdlg32 functions, so the program loads those
 * libraries only on first use. Each wrapper resolves its function on its first call and keeps the
 * pointer in a function-local static. A missing library or function throws std::runtime_error
 * naming both.
 */
#include "win32/on_demand.h"

#include <stdexcept>
#include <string>

#include "win32/utf16.h"

namespace zentick::win32::on_demand {
namespace {

// The library stays loaded for the rest of the process, as an import would.
template <typename F>
F Find(const wchar_t* library, const char* name) {
  HMODULE module = GetModuleHandleW(library);
  // A copy that is already loaded is used as it is; otherwise the library is loaded and never
  // freed.
  if (!module) module = LoadLibraryW(library);
  FARPROC proc = module ? GetProcAddress(module, name) : nullptr;
  // A throw from inside a static's initialiser leaves that static uninitialised, so the next call
  // tries the lookup again.
  if (!proc) throw std::runtime_error(Narrow(library) + ": " + name + " not found");
  return reinterpret_cast<F>(reinterpret_cast<void*>(proc));
}

constexpr wchar_t kControls[] = L"comctl32.dll";
constexpr wchar_t kDialogs[] = L"comdlg32.dll";

}  // namespace

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  // decltype of &:: takes the exact pointer type from the system header's declaration. The ::
  // picks the global function, not this wrapper of the same name.
  static const auto f = Find<decltype(&::InitCommonControlsEx)>(kControls, "InitCommonControlsEx");
  return f(init);
}

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
  static const auto f = Find<decltype(&::ImageList_Create)>(kControls, "ImageList_Create");
  return f(cx, cy, flags, initial, grow);
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  static const auto f =
      Find<decltype(&::ImageList_ReplaceIcon)>(kControls, "ImageList_ReplaceIcon");
  return f(list, index, icon);
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  static const auto f = Find<decltype(&::ImageList_Destroy)>(kControls, "ImageList_Destroy");
  return f(list);
}

BOOL SetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
  static const auto f = Find<decltype(&::SetWindowSubclass)>(kControls, "SetWindowSubclass");
  return f(window, proc, id, data);
}

LRESULT DefSubclassProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  static const auto f = Find<decltype(&::DefSubclassProc)>(kControls, "DefSubclassProc");
  return f(window, msg, wp, lp);
}

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) {
  static const auto f = Find<decltype(&::GetOpenFileNameW)>(kDialogs, "GetOpenFileNameW");
  return f(ofn);
}

}  // namespace zentick::win32::on_demand
