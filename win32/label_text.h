// The label under an extra clock as the system draws its text: the UI font at
// a monitor's DPI, the text's coverage in it, and the label's picture.
#pragma once

#include <windows.h>

#include <string>

#include "platform/face_surface.h"
#include "platform/label_painter.h"
#include "zones/label_picture.h"

namespace zentick::win32 {

// SystemParametersInfoForDpi, which user32.dll has from Windows 10 1607 on.
using ParametersForDpi = BOOL(WINAPI*)(UINT action, UINT param, PVOID value, UINT ini, UINT dpi);

// user32's SystemParametersInfoForDpi, looked up on first use; null where the
// system has none.
ParametersForDpi SystemParametersForDpi();

// The message font of the non-client metrics at `dpi`, from `query` where it
// is given and answers, else from SystemParametersInfo (at the screen's DPI)
// scaled to `dpi`. Its quality asks for grey antialiasing: the label is laid
// over any background, where ClearType's coloured fringes would show.
LOGFONTW LabelFont(int dpi, ParametersForDpi query = SystemParametersForDpi());

// `text` (UTF-8) drawn in LabelFont(dpi), as coverage: as wide as the text's
// extent and as high as the font's cell. Empty for no text, or for text whose
// mask would pass the label's caps.
CoverageMask LabelCoverage(const std::string& text, int dpi);

// The label's picture at `dpi`: the text's coverage with a halo of
// LabelHaloRadius(dpi) around it.
PremultipliedImage LabelPicture(const std::string& text, int dpi);

class Win32LabelPainter : public LabelPainter {
 public:
  PremultipliedImage Paint(const std::string& utf8, int dpi) override {
    return LabelPicture(utf8, dpi);
  }
};

}  // namespace zentick::win32
