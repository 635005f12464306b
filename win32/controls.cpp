/*
 * Reads and sets the text, check state, trackbar position, list box selection and picker time of
 * standard controls. Each setter first compares with what is shown and writes only on a
 * difference, so no needless notification or redraw follows. Widths are measured in the font the
 * control returns for WM_GETFONT, and caption widths add the box and gap of a check box or radio
 * button scaled by dpi. The list box mirror keeps a caller-owned copy of the rows it last loaded,
 * so repeated calls with the same items only adjust the selection.
 */
#include "win32/controls.h"

#include <algorithm>

#include "win32/handles.h"
#include "win32/on_demand.h"
#include "win32/utf16.h"

namespace zentick::win32 {

std::wstring TextOf(HWND control) {
  // GetWindowTextLengthW may report more than is copied, so the string is cut to the count
  // GetWindowTextW returns; a failure gives 0 and an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

void SetTextIfChanged(HWND control, const std::string& utf8) {
  const std::wstring text = Widen(utf8);
  // The comparison is made in UTF-16, after widening.
  if (TextOf(control) != text) SetWindowTextW(control, text.c_str());
}

void SetCheck(HWND button, bool on) {
  const WPARAM want = on ? BST_CHECKED : BST_UNCHECKED;
  // An indeterminate state matches neither value and is always replaced.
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

int CaptionWidth(HWND control, std::wstring text, int dpi) {
  // For an empty or all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the
  // whole text is erased.
  text.erase(text.find_last_not_of(L' ') + 1);  // trailing blanks show nothing
  const int width = TextWidth(control, text);
  const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  wchar_t cls[16] = {};
  // A class name longer than the buffer is cut short and so never equals Button.
  GetClassNameW(control, cls, 16);
  // Only the exact types BS_CHECKBOX and BS_RADIOBUTTON have the box added; every other control
  // gets the bare text width.
  if (_wcsicmp(cls, L"Button") != 0 || (type != BS_CHECKBOX && type != BS_RADIOBUTTON)) {
    return width;
  }
  // The box is 13 pixels at 96 DPI, and the text starts half a digit and a
  // pixel after it (measured under Wine from 96 to 192 DPI, in every font
  // tried); a system whose own ideal size is wider is believed.
  WindowDc dc(control);
  Selection font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  int digit = 0;
  GetCharWidthW(dc.get(), L'0', L'0', &digit);
  SIZE ideal{};
  SendMessageW(control, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
  // Example at 192 DPI with a 14-pixel digit and a 100-pixel text: 26 + 7 + 1 + 100 = 134, unless
  // the ideal width is wider. If the message fills nothing, ideal stays 0 and 134 wins.
  return std::max<int>(MulDiv(13, dpi, 96) + digit / 2 + 1 + width, ideal.cx);
}

LRESULT DrawEndTicks(const NMCUSTOMDRAW& draw, int dpi) {
  // Asking for item notifications here is what brings the later CDDS_ITEMPREPAINT stages.
  if (draw.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.dwDrawStage != CDDS_ITEMPREPAINT || draw.dwItemSpec != TBCD_TICS) return CDRF_DODEFAULT;
  HWND track = draw.hdr.hwndFrom;
  RECT client{}, channel{}, thumb{};
  GetClientRect(track, &client);
  SendMessageW(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  SendMessageW(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // Under the thumb's centre at either end: 2 pixels below it, 4 long, at 96 DPI.
  const int half = (thumb.right - thumb.left) / 2;
  const int width = std::max(1, MulDiv(1, dpi, 96));
  const int top = thumb.bottom + MulDiv(2, dpi, 96);
  const int bottom = std::min<int>(client.bottom, top + MulDiv(4, dpi, 96));
  // Each tick is placed where the thumb's centre lies at one end of its travel. For example, with
  // a 10-pixel thumb at 96 DPI, half is 5 and the ticks sit at channel.left + 5 and channel.right
  // - 6.
  for (const int x : {channel.left + half, channel.right - half - width}) {
    const RECT tick{x, top, x + width, bottom};
    FillRect(draw.hdc, &tick, GetSysColorBrush(COLOR_BTNTEXT));
  }
  // Skipping the default drawing keeps the system's own ticks from appearing as well.
  return CDRF_SKIPDEFAULT;
}

void MirrorListBox(HWND list, const std::vector<std::string>& items, int index,
                   std::vector<std::string>& shown) {
  if (shown != items) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    int widest = 0;
    {
      // One DC for every row: a DC each made refilling a list of 139 rows take 130 ms under Wine.
      WindowDc dc(list);
      Selection font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
      for (const std::string& item : items) {
        const std::wstring text = Widen(item);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        widest = std::max<int>(widest, extent.cx);
      }
    }
    // A name longer than the list is wide can be scrolled to and read whole.
    SendMessageW(list, LB_SETHORIZONTALEXTENT,
                 static_cast<WPARAM>(widest + 2 * GetSystemMetrics(SM_CXBORDER) + 2), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    // The caller's copy changes only after a complete refill, so the next call with equal items
    // skips all of it.
    shown = items;
  }
  // With no selection LB_GETCURSEL returns -1, so index -1 sends nothing; otherwise -1 is sent as
  // WPARAM and clears the selection.
  if (SendMessageW(list, LB_GETCURSEL, 0, 0) != index) {
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void SetPosition(HWND trackbar, int position) {
  if (SendMessageW(trackbar, TBM_GETPOS, 0, 0) != position) {
    SendMessageW(trackbar, TBM_SETPOS, TRUE, position);
  }
}

TimeOfDay PickedTime(HWND picker) {
  SYSTEMTIME st{};
  // The result is not checked: if the message fills nothing, the zeroed struct reads as 0:00.
  SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
  return TimeOfDay{st.wHour, st.wMinute};
}

void SetPickedTime(HWND picker, TimeOfDay time) {
  // Only hour and minute are compared, and seconds are always written as zero.
  if (PickedTime(picker) == time) return;
  SYSTEMTIME st{};
  GetLocalTime(&st);  // a date it takes; only the time is shown
  st.wHour = static_cast<WORD>(time.hour);
  st.wMinute = static_cast<WORD>(time.minute);
  st.wSecond = st.wMilliseconds = 0;
  SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

HIMAGELIST IconList(std::initializer_list<const wchar_t*> names, int size) {
  HIMAGELIST list =
      on_demand::ImageList_Create(size, size, ILC_COLOR32, static_cast<int>(names.size()), 0);
  for (const wchar_t* name : names) {
    OwnedIcon icon(
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, size, size, 0)));
    // Index -1 appends; the image list keeps its own copy, so the icon can be destroyed at the end
    // of each pass.
    on_demand::ImageList_ReplaceIcon(list, -1, icon.get());
  }
  return list;
}

HTREEITEM AddTreeNode(HWND tree, const std::wstring& label, LPARAM data) {
  TVINSERTSTRUCTW ins{};
  ins.hParent = TVI_ROOT;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  // TVM_INSERTITEMW only reads the text, so casting away const is all it takes.
  ins.item.pszText = const_cast<wchar_t*>(label.c_str());
  ins.item.iImage = I_IMAGENONE;
  ins.item.iSelectedImage = I_IMAGENONE;
  ins.item.lParam = data;
  // Returns null if the insert fails.
  return reinterpret_cast<HTREEITEM>(
      SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

}  // namespace zentick::win32
