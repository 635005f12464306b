// The few functions of the common controls and common dialog libraries, which
// only the dialogs use. They load on the first use: loaded with the program,
// they would cost the idle clock about 2 MB more memory under Wine.
// A function that cannot be found throws, reaching the error report.
#pragma once

#include <windows.h>
// After windows.h, whose types they use.
#include <commctrl.h>
#include <commdlg.h>

namespace zentick::win32::on_demand {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
BOOL ImageList_Destroy(HIMAGELIST list);
BOOL SetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data);
LRESULT DefSubclassProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);

}  // namespace zentick::win32::on_demand
