#include "win32/controls.h"

#include "win32/handles.h"
#include "win32/on_demand.h"
#include "win32/utf16.h"

namespace zentick::win32 {

std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

void SetTextIfChanged(HWND control, const std::string& utf8) {
  const std::wstring text = Widen(utf8);
  if (TextOf(control) != text) SetWindowTextW(control, text.c_str());
}

void SetCheck(HWND button, bool on) {
  const WPARAM want = on ? BST_CHECKED : BST_UNCHECKED;
  if (static_cast<WPARAM>(SendMessageW(button, BM_GETCHECK, 0, 0)) != want) {
    SendMessageW(button, BM_SETCHECK, want, 0);
  }
}

int TextWidth(HWND control, const std::wstring& text) {
  WindowDc dc(control);
  Selection font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}

HIMAGELIST IconList(std::initializer_list<const wchar_t*> names, int size) {
  HIMAGELIST list =
      on_demand::ImageList_Create(size, size, ILC_COLOR32, static_cast<int>(names.size()), 0);
  for (const wchar_t* name : names) {
    OwnedIcon icon(
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, size, size, 0)));
    on_demand::ImageList_ReplaceIcon(list, -1, icon.get());
  }
  return list;
}

HTREEITEM AddTreeNode(HWND tree, const std::wstring& label, LPARAM data) {
  TVINSERTSTRUCTW ins{};
  ins.hParent = TVI_ROOT;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  ins.item.pszText = const_cast<wchar_t*>(label.c_str());
  ins.item.iImage = I_IMAGENONE;
  ins.item.iSelectedImage = I_IMAGENONE;
  ins.item.lParam = data;
  return reinterpret_cast<HTREEITEM>(
      SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

}  // namespace zentick::win32
