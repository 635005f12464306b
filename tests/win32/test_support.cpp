/*
 * Gives the Win32 tests a throwaway application folder, screen captures and a message pump.
 * AppFolder makes a uniquely named folder under the temp path, copies the repository's plain skin
 * files into it and deletes the whole tree on destruction. WriteIni and ReadIni reach Zentick.ini
 * inside it through Win32FileSystem. Capture copies a device context into a top-down 32-bit DIB,
 * and ScreenMismatches checks those pixels against expected colours with ColourDistance.
 */
#include "test_support.h"

#include <shellapi.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "win32/files.h"
#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32::testing {

std::string SourcePath(const std::string& relative) {
  // Every slash becomes a backslash, so "Skins/a.ini" yields "Z:" followed by the source directory
  // and "\Skins\a.ini".
  std::string p = std::string("Z:") + ZENTICK_SOURCE_DIR + "/" + relative;
  for (char& c : p) {
    if (c == '/') c = '\\';
  }
  return p;
}

AppFolder::AppFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // The static counter keeps apart two folders made by one process within the same tick.
  static int counter = 0;
  // Wine reuses process ids, and a killed run leaves its folder behind: the
  // time makes the name one of this run alone.
  dir_ = Narrow(temp) + "zentick-test-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(GetTickCount64()) + "-" + std::to_string(++counter) + "\\";
  CreateDirectoryW(Widen(dir_).c_str(), nullptr);
  CreateDirectoryW(Widen(dir_ + "Skins").c_str(), nullptr);
  WIN32_FIND_DATAW fd;
  const std::string skins = SourcePath("Skins") + "\\";
  OwnedFind find(FindFirstFileW(Widen(skins + "*").c_str(), &fd));
  if (find) {
    do {
      // Only plain files are copied; subfolders of Skins are skipped.
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const std::string name = Narrow(fd.cFileName);
        CopyFileW(Widen(skins + name).c_str(), Widen(dir_ + "Skins\\" + name).c_str(), FALSE);
      }
    } while (FindNextFileW(find.get(), &fd));
  }
}

AppFolder::~AppFolder() {
  // SHFileOperationW takes a list ended by two NULs. The trailing backslash is dropped, one NUL is
  // pushed, and c_str supplies the second.
  std::wstring from = Widen(dir_.substr(0, dir_.size() - 1));
  from.push_back(L'\0');
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NO_UI;
  SHFileOperationW(&op);
}

void AppFolder::WriteIni(const std::string& content) const {
  Win32FileSystem fs;
  fs.ReplaceAll(dir_ + "Zentick.ini", content);
}

std::string AppFolder::ReadIni() const {
  Win32FileSystem fs;
  // A missing or unreadable file reads as an empty string.
  return fs.ReadAll(dir_ + "Zentick.ini").value_or("");
}

int ColourDistance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16}) {
    const int x = static_cast<int>((a >> shift) & 0xFF);
    const int y = static_cast<int>((b >> shift) & 0xFF);
    // The alpha byte is never compared. For example, 0x102030 against 0x152010 differs by 0x20, 0
    // and 5, giving 32.
    d = std::max(d, x > y ? x - y : y - x);
  }
  return d;
}

void ScreenMismatches::Check(const Pixels& screen, int x, int y, std::uint32_t expected) {
  ++checked;
  const bool inside = screen.Inside(x, y);
  if (inside && ColourDistance(screen.At(x, y), expected) <= tolerance) return;
  // wrong counts every mismatch, but only the first five add a line to first.
  if (wrong++ >= 5) return;
  std::ostringstream line;
  line << "\nat (" << x << ", " << y << ") the screen shows " << std::hex
       << (inside ? screen.Rgb(x, y) : 0) << ", expected " << (expected & 0xFFFFFF);
  first += line.str();
}

Pixels Capture(HDC source, int x, int y, int width, int height) {
  Pixels out;
  BITMAPINFO bi = TopDownDib32(width, height);
  void* bits = nullptr;
  OwnedBitmap dib(CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  OwnedDc memory(CreateCompatibleDC(source));
  // On failure the result has zero size, so Inside is false for every point.
  if (!dib || !memory) return out;
  {
    Selection selected(memory.get(), dib.get());
    BitBlt(memory.get(), 0, 0, width, height, source, x, y, SRCCOPY);
    // Flushes batched GDI work so that bits hold the copy. The block ends the selection before the
    // pixels are read.
    GdiFlush();
  }
  out.width = width;
  out.height = height;
  const auto* p = static_cast<const std::uint32_t*>(bits);
  out.argb.assign(p, p + static_cast<std::size_t>(width) * height);
  return out;
}

Pixels CaptureScreen(const RECT& r) {
  WindowDc screen(nullptr);
  return Capture(screen.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void Pump(int ms) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  MSG msg;
  while (GetTickCount64() < end) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // The sleep keeps the loop from spinning, so the wait can overrun ms by a few milliseconds.
    Sleep(5);
  }
}

}  // namespace zentick::win32::testing
