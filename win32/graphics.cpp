/*
 * Decodes PNG files to 32-bit BGRA pixels through the Windows Imaging Component and shows
 * premultiplied images on the face window with UpdateLayeredWindow. Before the codec opens a file,
 * its chunk headers are checked through a FileSource over a plain file handle, so a refused file
 * never reaches the codec. Each failure returns a DecodedImage carrying only an error that names
 * the path.
 */
#include "win32/graphics.h"

#include <wincodec.h>

#include <cstring>

#include "skins/png_header.h"
#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

DecodedImage Fail(const std::string& path, const char* why) {
  DecodedImage img;
  // Example: why "Cannot open file" with path a.png gives Cannot open file "a.png".
  img.error = std::string(why) + " \"" + path + "\"";
  return img;
}

class FileSource : public PngSource {
 public:
  explicit FileSource(HANDLE f) : f_(f) {}
  std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t n) override {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    DWORD read = 0;
    // An offset above INT64_MAX would turn negative as a LONGLONG, so it is refused. Any failure
    // reads 0 bytes, and a read past the end returns fewer than n.
    if (offset > static_cast<std::uint64_t>(INT64_MAX) ||
        !SetFilePointerEx(f_, at, nullptr, FILE_BEGIN) ||
        !ReadFile(f_, out, static_cast<DWORD>(n), &read, nullptr)) {
      return 0;
    }
    return read;
  }

 private:
  HANDLE f_;
};

// The system codec decodes the whole image as it opens the file, so the size
// and the compressed data are judged from the chunk headers first.
PngHeader CheckFile(const std::wstring& path) {
  OwnedFile f(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.get() == INVALID_HANDLE_VALUE) {
    f.Release();
    PngHeader h;
    // A file that cannot be opened is refused as not a PNG.
    h.error = PngHeaderError::kNotPng;
    return h;
  }
  FileSource source(f.get());
  return CheckPngHeader(source);
}

}  // namespace

DecodedImage WicImageDecoder::DecodePng(const std::string& path) {
  // Keeps COM initialized for the whole decode.
  const ComInit com;

  const std::wstring wpath = Widen(path);
  // A missing file is reported before the header check, which would call it not a PNG.
  if (GetFileAttributesW(wpath.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return Fail(path, "Cannot open file");
  }
  if (const PngHeader h = CheckFile(wpath); !h.ok()) return Fail(path, PngRefusal(h.error));
  Com<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(factory.Out())))) {
    return Fail(path, "No image codec to read");
  }
  Com<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromFilename(wpath.c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, decoder.Out()))) {
    return Fail(path, "Not a valid PNG image:");
  }
  GUID format{};
  // The container must be PNG whatever the file name says; any other format the codec reads is
  // refused.
  if (FAILED(decoder->GetContainerFormat(&format)) || format != GUID_ContainerFormatPng) {
    return Fail(path, "Not a valid PNG image:");
  }
  Com<IWICBitmapFrameDecode> frame;
  UINT w = 0, h = 0;
  // Only the first frame is decoded, and a zero width or height is refused.
  if (FAILED(decoder->GetFrame(0, frame.Out())) || FAILED(frame->GetSize(&w, &h)) || w == 0 ||
      h == 0) {
    return Fail(path, "Not a valid PNG image:");
  }
  Com<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return Fail(path, "Not a valid PNG image:");
  }
  DecodedImage img;
  img.width = static_cast<int>(w);
  img.height = static_cast<int>(h);
  // The size is multiplied as size_t, so a large width times height does not wrap in UINT.
  img.pixels.resize(static_cast<std::size_t>(w) * h);
  // The stride is w * 4 bytes. Example: 100 by 50 gives a 400-byte stride and a 20000-byte buffer.
  if (FAILED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(img.pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(img.pixels.data())))) {
    return Fail(path, "Not a valid PNG image:");
  }
  return img;  // BGRA bytes read as 0xAARRGGBB
}

void LayeredFaceSurface::UpdateLayered(const PremultipliedImage& image,
                                       std::uint8_t constant_alpha) {
  HWND face = face_host_.Handle();
  WindowDc screen(nullptr);
  OwnedDc memory(CreateCompatibleDC(screen.get()));
  BITMAPINFO bi = TopDownDib32(image.width, image.height);
  void* bits = nullptr;
  OwnedBitmap bitmap;
  // An empty image gets no bitmap, and the window is updated with a zero size.
  if (image.width > 0 && image.height > 0) {
    bitmap.Reset(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    // The image is copied only if the DIB section was created; its pixels fill the whole top-down
    // bitmap.
    if (bits) std::memcpy(bits, image.pixels.data(), image.pixels.size() * 4);
  }
  RECT r{};
  GetWindowRect(face, &r);
  // The window keeps its current top-left corner, and its size follows the image.
  POINT dest{r.left, r.top};
  SIZE size{image.width, image.height};
  POINT src{0, 0};
  // AC_SRC_ALPHA blends with the per-pixel alpha, which needs premultiplied pixels; constant_alpha
  // scales the whole face, and 255 leaves it unchanged.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, constant_alpha, AC_SRC_ALPHA};

  const LONG ex = GetWindowLongW(face, GWL_EXSTYLE);
  // UpdateLayeredWindow works only on a layered window, so the style is added on the first update.
  if (!(ex & WS_EX_LAYERED)) SetWindowLongW(face, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  {
    // The inner block ends the selection before bitmap and memory are destroyed, in reverse order
    // of declaration.
    Selection selected(memory.get(), bitmap.get());
    UpdateLayeredWindow(face, screen.get(), &dest, &size, memory.get(), &src, 0, &blend, ULW_ALPHA);
  }
}

}  // namespace zentick::win32
