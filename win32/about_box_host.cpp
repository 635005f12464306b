/*
 * Hosts the about box window. It is sized for the screen DPI and centred, then repainted whole
 * from AboutLayout at the current DPI. A left button release is passed to the portable TFrm_About,
 * and the window closes when that returns true. dpi_ is set while the window is being created and
 * again on each DPI change; Paint scales every design coordinate by it.
 */
#include "win32/about_box_host.h"

#include "win32/dpi.h"
#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

COLORREF Ref(Color c) { return static_cast<COLORREF>(c); }

// Centred on the screen, with the client area the layout asks for.
Rect CentredBounds(int dpi) {
  // AdjustWindowRectEx grows the scaled client size to the window size that this style and frame
  // need. The window is then centred on the primary screen.
  RECT r{0, 0, ScaleBy(dpi, AboutLayout::kClient.width), ScaleBy(dpi, AboutLayout::kClient.height)};
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  return Rect{x, y, x + w, y + h};
}

}  // namespace

// Example: 120 dpi takes ABOUTART150, while 192 dpi and anything above take ABOUTART200.
const wchar_t* AboutArtFor(int dpi) {
  // The picture drawn for the scale, or the next larger one shrunk to it.
  if (dpi <= 96) return L"ABOUTART";
  if (dpi <= 144) return L"ABOUTART150";
  return L"ABOUTART200";
}

AboutBoxHost::AboutBoxHost(HWND owner, AppShell& shell, ErrorReport& report)
    : WindowHost({L"TFrm_About", Widen(AboutLayout::kCaption), kStyle, kExStyle, Rect{}, IDC_HAND},
                 report),
      owner_(owner),
      box_(shell) {}

void AboutBoxHost::Creating() {
  dpi_ = ScreenDpi();
  SetDesign(CentredBounds(dpi_));
}

bool AboutBoxHost::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_DPICHANGED: {
      // Moved onto a monitor of another DPI: drawn again at it, in the place suggested.
      dpi_ = LOWORD(wp) > 0 ? LOWORD(wp) : dpi_;
      // LOWORD(wp) is the new X DPI, and a zero keeps the old value. lp points to the window
      // rectangle the system suggests for the new DPI.
      const RECT& r = *reinterpret_cast<const RECT*>(lp);
      SetWindowPos(HandleIfCreated(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      // After the move, the client area is set to the layout's size at the new DPI.
      FitClientSize(Size{ScaleBy(dpi_, AboutLayout::kClient.width),
                         ScaleBy(dpi_, AboutLayout::kClient.height)});
      // Invalidated without erasing; WM_ERASEBKGND does nothing anyway.
      InvalidateRect(HandleIfCreated(), nullptr, FALSE);
      return true;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(HandleIfCreated(), &ps);
      Paint(dc);
      EndPaint(HandleIfCreated(), &ps);
      return true;
    }
    case WM_ERASEBKGND:
      // Nonzero tells the system the background is done, so it is not cleared before Paint covers
      // every pixel.
      result = 1;  // painted whole, off screen
      return true;
    case WM_LBUTTONUP:
      // Only a click that TFrm_About accepts closes the box. The close is posted, so it runs after
      // this message returns.
      if (box_.Image1Click()) PostMessageW(HandleIfCreated(), WM_CLOSE, 0, 0);
      return true;
    default:
      return false;
  }
}

void AboutBoxHost::Paint(HDC target) {
  auto S = [this](int design) { return ScaleBy(dpi_, design); };
  const int w = S(AboutLayout::kClient.width), h = S(AboutLayout::kClient.height);
  // Everything is drawn off screen and copied once: no flicker.
  OwnedDc dc(CreateCompatibleDC(target));
  // The memory bitmap is the size of the scaled client area, and everything below draws into it.
  OwnedBitmap canvas(CreateCompatibleBitmap(target, w, h));
  Selection canvas_sel(dc.get(), canvas.get());
  Owned<HBRUSH, GdiObjectDeleter> bg(CreateSolidBrush(Ref(AboutLayout::kBackground)));
  RECT all{0, 0, w, h};
  FillRect(dc.get(), &all, bg.get());

  HINSTANCE instance = GetModuleHandleW(nullptr);
  OwnedBitmap art(static_cast<HBITMAP>(
      LoadImageW(instance, AboutArtFor(dpi_), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (art) {
    BITMAP bm{};
    // The bitmap's own size is the source rectangle; TransparentBlt stretches it into the scaled
    // picture rectangle.
    GetObjectW(art.get(), sizeof(bm), &bm);
    OwnedDc art_dc(CreateCompatibleDC(target));
    Selection art_sel(art_dc.get(), art.get());
    // The picture's own bottom-left colour is its see-through colour.
    const COLORREF key = GetPixel(art_dc.get(), 0, bm.bmHeight - 1);
    const Rect p = ScaleBy(dpi_, AboutLayout::kPicture);
    TransparentBlt(dc.get(), p.left, p.top, p.Width(), p.Height(), art_dc.get(), 0, 0, bm.bmWidth,
                   bm.bmHeight, key);
  }
  SetBkMode(dc.get(), TRANSPARENT);

  {
    const std::wstring word = Widen(AboutLayout::kWordmarkText);
    const Rect m = ScaleBy(dpi_, AboutLayout::kWordmark);
    // 56 pixels high, or less where the font at hand would overrun its box.
    Owned<HFONT, GdiObjectDeleter> mark;
    // Tries heights from S(56) down to S(24) in steps of 2 and keeps the first font whose text
    // width fits the wordmark box. When none fits, the smallest font tried stays in mark.
    for (int height = S(56); height >= S(24); height -= 2) {
      mark.Reset(CreateFontW(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                             L"GungsuhChe"));
      Selection probe(dc.get(), mark.get());
      SIZE extent{};
      GetTextExtentPoint32W(dc.get(), word.c_str(), static_cast<int>(word.size()), &extent);
      if (extent.cx <= m.Width()) break;
    }
    Selection font(dc.get(), mark.get());
    // The shadow is drawn first, at its own offset with the wordmark's width and height, and the
    // front text is drawn over it. DT_NOCLIP lets either run past its rectangle.
    const Point at{S(AboutLayout::kWordmarkShadow.x), S(AboutLayout::kWordmarkShadow.y)};
    RECT shadow{at.x, at.y, at.x + m.Width(), at.y + m.Height()};
    SetTextColor(dc.get(), Ref(AboutLayout::kShadow));
    DrawTextW(dc.get(), word.c_str(), -1, &shadow, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    RECT front{m.left, m.top, m.right, m.bottom};
    SetTextColor(dc.get(), Ref(AboutLayout::kMaroon));
    DrawTextW(dc.get(), word.c_str(), -1, &front, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
  }
  // 13 pixels a line, so the eight lines fill the 104-pixel block.
  Owned<HFONT, GdiObjectDeleter> text_font(
      CreateFontW(S(13), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_TT_PRECIS,
                  CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                  Widen(AboutLayout::kBaseFont).c_str()));
  {
    Selection font(dc.get(), text_font.get());
    std::string text;
    // Each line ends in CR LF, so DrawTextW with DT_WORDBREAK breaks at every line and also wraps
    // any line too wide for the box.
    for (const auto& line : AboutLines()) text += line + "\r\n";
    const std::wstring wide = Widen(text);
    const Rect t = ScaleBy(dpi_, AboutLayout::kText);
    RECT box{t.left, t.top, t.right, t.bottom};
    SetTextColor(dc.get(), Ref(AboutLayout::kMaroon));
    DrawTextW(dc.get(), wide.c_str(), -1, &box, DT_LEFT | DT_TOP | DT_WORDBREAK);
  }
  // The one copy to the screen, covering the whole client area.
  BitBlt(target, 0, 0, w, h, dc.get(), 0, 0, SRCCOPY);
}

}  // namespace zentick::win32
