// Small helpers over standard controls: their text, their check state, and
// the width a text takes in a control's font.
#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/announce_options.h"

namespace zentick::win32 {

std::wstring TextOf(HWND control);
// Sets the text only when it differs, so that no change notification is sent for nothing.
void SetTextIfChanged(HWND control, const std::string& utf8);
void SetCheck(HWND button, bool on);
// In screen pixels, in the font the control has.
int TextWidth(HWND control, const std::wstring& text);
// What `text` needs as the control's caption at `dpi`: a check box or radio
// button draws its box and a gap before it, as wide as the system says.
int CaptionWidth(HWND control, std::wstring text, int dpi);
// Custom drawing of a trackbar's ticks: one under each end of its channel,
// scaled to `dpi`, where the system draws them too small or out of sight.
LRESULT DrawEndTicks(const NMCUSTOMDRAW& draw, int dpi);

// Shows `items` in the list box (redrawn only when they changed since `shown`,
// which it keeps), scrolled sideways as far as the widest needs, and
// `index` selected (-1: none).
void MirrorListBox(HWND list, const std::vector<std::string>& items, int index,
                   std::vector<std::string>& shown);
// A trackbar's position, set only when it differs.
void SetPosition(HWND trackbar, int position);
// A date-time picker's time of day.
TimeOfDay PickedTime(HWND picker);
void SetPickedTime(HWND picker, TimeOfDay time);

// The icon resources at `size` pixels a side, in an image list of their own.
HIMAGELIST IconList(std::initializer_list<const wchar_t*> names, int size);
// A node at the end of the tree's root, with no icon until one is given.
HTREEITEM AddTreeNode(HWND tree, const std::wstring& label, LPARAM data);

}  // namespace zentick::win32
