/*
 * Makes a label's picture with GDI. It picks the system message font at a given DPI, falling back
 * step by step, and draws the UTF-8 text white on black into a 32-bit DIB section. It reads one
 * coverage byte per pixel from that section and passes the mask to the shared LabelPicture with a
 * halo. The DPI-aware query is looked up once and cached.
 */
#include "win32/label_text.h"

#include <cstdint>

#include "win32/dpi.h"
#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

// What a system without the non-client metrics would show: its UI font's size.
constexpr int kFallbackDesignHeight = 12;

bool MessageFont(NONCLIENTMETRICSW& metrics, int dpi, ParametersForDpi query) {
  // The same struct is filled by both queries in LabelFont, so it is cleared and its cbSize set
  // before each one.
  metrics = NONCLIENTMETRICSW{};
  metrics.cbSize = sizeof(metrics);
  return query ? query(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                       static_cast<UINT>(dpi)) != FALSE
               : SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) !=
                     FALSE;
}

}  // namespace

ParametersForDpi SystemParametersForDpi() {
  // Not imported: the program starts on systems older than the function.
  static const ParametersForDpi query = [] {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    FARPROC proc = user32 ? GetProcAddress(user32, "SystemParametersInfoForDpi") : nullptr;
    return reinterpret_cast<ParametersForDpi>(reinterpret_cast<void*>(proc));
  }();
  return query;
}

LOGFONTW LabelFont(int dpi, ParametersForDpi query) {
  NONCLIENTMETRICSW metrics;
  LOGFONTW font{};
  if (query && MessageFont(metrics, dpi, query)) {
    font = metrics.lfMessageFont;
  } else if (MessageFont(metrics, dpi, nullptr)) {
    font = metrics.lfMessageFont;
    const int screen_dpi = ScreenDpi();
    // Metrics read at the screen's DPI are scaled to the wanted one. At screen 96 and dpi 144,
    // lfHeight -12 becomes MulDiv(-12, 144, 96) = -18.
    font.lfHeight = MulDiv(font.lfHeight, dpi, screen_dpi);
    font.lfWidth = MulDiv(font.lfWidth, dpi, screen_dpi);
  } else {
    // A negative LOGFONT height asks for the character height, not the cell height.
    font.lfHeight = -ScaleBy(dpi, kFallbackDesignHeight);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, L"Segoe UI", LF_FACESIZE);
  }
  font.lfQuality = ANTIALIASED_QUALITY;
  return font;
}

CoverageMask LabelCoverage(const std::string& text, int dpi) {
  const std::wstring wide = Widen(text);
  // A label is one short line; a text this long could never fit the caps.
  if (wide.empty() || wide.size() > static_cast<std::size_t>(kMaxLabelMaskWidth)) return {};
  const int length = static_cast<int>(wide.size());
  const LOGFONTW logical = LabelFont(dpi);

  OwnedDc dc(CreateCompatibleDC(nullptr));
  OwnedFont font(CreateFontIndirectW(&logical));
  if (!dc || !font) return {};
  // Declared after font, so it is destroyed first. The font is selected out before its owner
  // deletes it.
  Selection font_selected(dc.get(), font.get());
  SIZE extent{};
  TEXTMETRICW metrics{};
  if (!GetTextExtentPoint32W(dc.get(), wide.c_str(), length, &extent) ||
      !GetTextMetricsW(dc.get(), &metrics)) {
    return {};
  }
  // tmHeight is the full cell, ascent plus descent, so every glyph fits whatever its height.
  const int width = extent.cx, height = metrics.tmHeight;
  if (width <= 0 || height <= 0 || width > kMaxLabelMaskWidth || height > kMaxLabelMaskHeight) {
    return {};
  }

  // White on black, where each channel of a pixel holds how much of it the
  // text covers.
  const BITMAPINFO info = TopDownDib32(width, height);
  void* bits = nullptr;
  OwnedBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return {};
  {
    Selection bitmap_selected(dc.get(), bitmap.get());
    SetTextColor(dc.get(), RGB(255, 255, 255));
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextAlign(dc.get(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    if (!TextOutW(dc.get(), 0, 0, wide.c_str(), length)) return {};
    GdiFlush();
  }
  CoverageMask mask{width, height, {}};
  mask.coverage.resize(static_cast<std::size_t>(width) * height);
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; i < mask.coverage.size(); ++i) {
    // Each pixel holds B, G, R, A from the low byte up, so shifting by 8 and truncating leaves
    // green. 0x00FFFFFF gives 0xFF. With grey antialiasing all three channels are equal.
    mask.coverage[i] = static_cast<std::uint8_t>(pixels[i] >> 8);  // green
  }
  return mask;
}

PremultipliedImage LabelPicture(const std::string& text, int dpi) {
  // The qualified name is needed: unqualified lookup would stop at this namespace's LabelPicture,
  // whose parameters differ.
  return zentick::LabelPicture(LabelCoverage(text, dpi), LabelHaloRadius(dpi));
}

}  // namespace zentick::win32
