/*
 * Creates the TApplication window with the app's title, a captioned popup tool-window style and an
 * empty rectangle, reporting errors to report.
 */
#include "win32/application_window_host.h"

#include "app/shared.h"
#include "win32/utf16.h"

namespace zentick::win32 {

ApplicationWindowHost::ApplicationWindowHost(ErrorReport& report)
    : WindowHost({L"TApplication", Widen(kAppTitle),
                  WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                  WS_EX_TOOLWINDOW, Rect{}},
                 report) {}

}  // namespace zentick::win32
