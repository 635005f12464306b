#include "clock/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zentick::clock {
namespace {

constexpr Pixel kNewPixel = ToPixel(kClWhite);

int ClampSide(int v) { return std::clamp(v, 0, kMaxRasterSide); }

// Fills [x0, x1) of row y, clipped.
void FillSpan(Raster& dst, long long y, long long x0, long long x1, Pixel p) {
  if (y < 0 || y >= dst.Height()) return;
  x0 = std::max(x0, 0LL);
  x1 = std::min(x1, static_cast<long long>(dst.Width()));
  if (x0 >= x1) return;
  std::fill(dst.Row(static_cast<int>(y)) + x0, dst.Row(static_cast<int>(y)) + x1, p);
}

void Plot(Raster& dst, long long x, long long y, Pixel p) {
  if (x < 0 || y < 0 || x >= dst.Width() || y >= dst.Height()) return;
  dst.Row(static_cast<int>(y))[x] = p;
}

Rect Normalized(Rect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// Pixels of [lo, hi] (inclusive, in raster units) that lie inside [0, limit).
void ClipRange(long long& lo, long long& hi, long long limit) {
  lo = std::max(lo, 0LL);
  hi = std::min(hi, limit - 1);
}

// A 1-pixel line without its last pixel. Each step along the major axis is computed
// directly, so only the steps that fall inside the raster are visited.
void ThinLine(Raster& dst, long long x0, long long y0, long long x1, long long y1, Pixel p) {
  const long long dx = x1 - x0;
  const long long dy = y1 - y0;
  const long long adx = std::llabs(dx);
  const long long ady = std::llabs(dy);
  if (adx == 0 && ady == 0) return;
  const bool x_major = adx >= ady;
  const long long n = x_major ? adx : ady;
  const long long minor = x_major ? ady : adx;
  const long long major_start = x_major ? x0 : y0;
  const long long minor_start = x_major ? y0 : x0;
  const long long major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
  const long long minor_sign = (x_major ? dy : dx) < 0 ? -1 : 1;
  const long long major_limit = x_major ? dst.Width() : dst.Height();
  // Steps i in [0, n) whose major coordinate lies inside the raster.
  long long first = 0;
  long long last = n - 1;
  if (major_sign > 0) {
    first = std::max(first, -major_start);
    last = std::min(last, major_limit - 1 - major_start);
  } else {
    first = std::max(first, major_start - (major_limit - 1));
    last = std::min(last, major_start);
  }
  for (long long i = first; i <= last; ++i) {
    const long long major = major_start + major_sign * i;
    const long long minor_pos = minor_start + minor_sign * ((2 * i * minor + n) / (2 * n));
    if (x_major) {
      Plot(dst, major, minor_pos, p);
    } else {
      Plot(dst, minor_pos, major, p);
    }
  }
}

// Cuts the segment to a box far larger than any raster, so that the integer stepping
// cannot overflow; lines that stay inside it are drawn exactly.
constexpr double kSafeExtent = 1 << 20;

bool ClipToSafeBox(double& x0, double& y0, double& x1, double& y1) {
  double t0 = 0;
  double t1 = 1;
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 + kSafeExtent, kSafeExtent - x0, y0 + kSafeExtent, kSafeExtent - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return false;
  const double ox = x0;
  const double oy = y0;
  x0 = std::nearbyint(ox + t0 * dx);
  y0 = std::nearbyint(oy + t0 * dy);
  x1 = std::nearbyint(ox + t1 * dx);
  y1 = std::nearbyint(oy + t1 * dy);
  return true;
}

// Pixel centres x + 0.5 inside [lo, hi], as a range of x (empty when lo > hi).
// Kept far inside long long, however far off the raster the edges lie.
void CentresWithin(double lo, double hi, long long& x0, long long& x1) {
  constexpr double kFar = 1e15;
  x0 = static_cast<long long>(std::ceil(std::clamp(lo - 0.5, -kFar, kFar)));
  x1 = static_cast<long long>(std::floor(std::clamp(hi - 0.5, -kFar, kFar)));
}

// Moves the ends of a computed span by a pixel or two so that it agrees with
// the exact test at its edges, where rounding can tip a pixel either way.
template <typename Inside>
void AgreeAtEdges(long long& x0, long long& x1, Inside inside) {
  for (int k = 0; k < 2 && inside(x0 - 1); ++k) --x0;
  for (int k = 0; k < 2 && x0 <= x1 && !inside(x0); ++k) ++x0;
  for (int k = 0; k < 2 && inside(x1 + 1); ++k) ++x1;
  for (int k = 0; k < 2 && x1 >= x0 && !inside(x1); ++k) --x1;
}

// Grows [lo, hi] to take in [a, b]; an empty [a, b] (a > b) changes nothing.
void Take(double& lo, double& hi, double a, double b) {
  if (a > b) return;
  lo = std::min(lo, a);
  hi = std::max(hi, b);
}

// Where the line a + k * x >= 0 holds, cut into [lo, hi].
void KeepWhere(double a, double k, double& lo, double& hi) {
  if (k > 0) {
    lo = std::max(lo, -a / k);
  } else if (k < 0) {
    hi = std::min(hi, -a / k);
  } else if (a < 0) {
    lo = 1;
    hi = 0;
  }
}

// A round pen of `width` pixels: every pixel whose centre lies within width / 2 of the
// segment. An odd width runs through pixel centres, an even one along pixel corners,
// so that each covers exactly `width` rows or columns of a straight line. Each row
// is one span worked out from the segment, so a pen of any width costs at most one
// fill of the visible rows.
void WideLine(Raster& dst, Point from, Point to, int width, Pixel p) {
  const double r = width / 2.0;
  const double off = width % 2 ? 0.5 : 0.0;
  const double ax = from.x + off;
  const double ay = from.y + off;
  const double bx = to.x + off;
  const double by = to.y + off;
  const double dx = bx - ax;
  const double dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double len = std::sqrt(len2);
  const double r2 = r * r;
  long long y_lo = static_cast<long long>(std::floor(std::min(ay, by) - r - 0.5));
  long long y_hi = static_cast<long long>(std::ceil(std::max(ay, by) + r - 0.5));
  ClipRange(y_lo, y_hi, dst.Height());
  for (long long y = y_lo; y <= y_hi; ++y) {
    const double py = y + 0.5 - ay;
    auto inside = [&](long long x) {
      const double px = x + 0.5 - ax;
      double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = px - t * dx;
      const double ey = py - t * dy;
      return ex * ex + ey * ey <= r2;
    };
    // The round caps, then the band between them, in x relative to ax.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    const double caps[2][2] = {{0.0, py}, {dx, py - dy}};  // centre x, row's height above
    for (const auto& cap : caps) {
      if (cap[1] * cap[1] <= r2) {
        const double half = std::sqrt(r2 - cap[1] * cap[1]);
        Take(lo, hi, cap[0] - half, cap[0] + half);
      }
    }
    if (len2 > 0) {
      double band_lo = -std::numeric_limits<double>::infinity();
      double band_hi = -band_lo;
      KeepWhere(py * dy, dx, band_lo, band_hi);             // t >= 0
      KeepWhere(len2 - py * dy, -dx, band_lo, band_hi);     // t <= 1
      KeepWhere(r * len + py * dx, -dy, band_lo, band_hi);  // at most r on one side
      KeepWhere(r * len - py * dx, dy, band_lo, band_hi);   // and on the other
      Take(lo, hi, band_lo, band_hi);
    }
    if (lo > hi) continue;
    long long x0, x1;
    CentresWithin(lo + ax, hi + ax, x0, x1);
    AgreeAtEdges(x0, x1, inside);
    FillSpan(dst, y, x0, x1 + 1, p);
  }
}

// The rounded rectangle grown by `grow` pixels on every side (shrunk when negative),
// tested at a pixel centre.
struct RoundShape {
  double left, top, right, bottom;  // the rectangle's edges
  double a, b;                      // semi-axes of the corner ellipse

  bool Contains(double x, double y, double grow) const {
    if (x < left - grow || x > right + grow || y < top - grow || y > bottom + grow) return false;
    const double ga = a + grow;
    const double gb = b + grow;
    if (ga <= 0 || gb <= 0) return true;  // square corners
    const double ex = std::max(0.0, std::abs(x - (left + right) / 2) - ((right - left) / 2 - a));
    const double ey = std::max(0.0, std::abs(y - (top + bottom) / 2) - ((bottom - top) / 2 - b));
    return (ex / ga) * (ex / ga) + (ey / gb) * (ey / gb) <= 1;
  }

  // The pixels of row y (centre y + 0.5) inside the grown shape, as [x0, x1].
  bool Span(long long y, double grow, long long& x0, long long& x1) const {
    const double cy = y + 0.5;
    if (cy < top - grow || cy > bottom + grow) return false;
    double lo = left - grow;
    double hi = right + grow;
    const double ga = a + grow;
    const double gb = b + grow;
    if (ga > 0 && gb > 0) {
      const double ey = std::max(0.0, std::abs(cy - (top + bottom) / 2) - ((bottom - top) / 2 - b));
      const double q = 1 - (ey / gb) * (ey / gb);
      if (q < 0) return false;
      const double reach = (right - left) / 2 - a + ga * std::sqrt(q);
      lo = std::max(lo, (left + right) / 2 - reach);
      hi = std::min(hi, (left + right) / 2 + reach);
    }
    if (lo > hi) return false;
    CentresWithin(lo, hi, x0, x1);
    AgreeAtEdges(x0, x1, [&](long long x) { return Contains(x + 0.5, cy, grow); });
    return x0 <= x1;
  }
};

}  // namespace

Raster::Raster(int width, int height, Color fill)
    : width_(ClampSide(width)),
      height_(ClampSide(height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), ToPixel(fill)) {
}

void Raster::Resize(int width, int height) {
  width = ClampSide(width);
  height = ClampSide(height);
  if (width == width_ && height == height_) return;
  const std::size_t new_w = static_cast<std::size_t>(width);
  const std::size_t old_w = static_cast<std::size_t>(width_);
  const std::size_t rows = static_cast<std::size_t>(std::min(height, height_));
  const std::size_t cols = std::min(new_w, old_w);
  const std::size_t new_count = new_w * static_cast<std::size_t>(height);
  if (new_w <= old_w) {
    // Rows move towards the start: go forwards.
    for (std::size_t y = 1; y < rows; ++y) {
      std::memmove(&pixels_[y * new_w], &pixels_[y * old_w], cols * sizeof(Pixel));
    }
    pixels_.resize(std::max(new_count, rows * new_w));
  } else {
    // Rows move towards the end: make room, then go backwards.
    pixels_.resize(std::max(new_count, pixels_.size()));
    for (std::size_t y = rows; y-- > 0;) {
      std::memmove(&pixels_[y * new_w], &pixels_[y * old_w], cols * sizeof(Pixel));
      std::fill(&pixels_[y * new_w + cols], &pixels_[y * new_w + new_w], kNewPixel);
    }
  }
  std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(rows * new_w),
            pixels_.begin() + static_cast<std::ptrdiff_t>(new_count), kNewPixel);
  pixels_.resize(new_count);
  width_ = width;
  height_ = height;
}

void Raster::Fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), ToPixel(c)); }

void Rectangle(Raster& dst, Rect r, const Pen& pen, Color brush) {
  r = Normalized(r);
  if (r.left == r.right || r.top == r.bottom) return;
  const long long pw = std::max(pen.width, 1);
  const Pixel fill = ToPixel(brush);
  const Pixel line = ToPixel(pen.color);
  for (long long y = std::max(r.top, 0); y < std::min(r.bottom, dst.Height()); ++y) {
    FillSpan(dst, y, r.left, r.right, fill);
  }
  // The pen is centred on the outermost pixels of each edge.
  const long long ox0 = r.left - pw / 2;
  const long long ox1 = r.right - 1 - pw / 2 + pw;
  const long long oy0 = r.top - pw / 2;
  const long long oy1 = r.bottom - 1 - pw / 2 + pw;
  const long long ix0 = ox0 + pw;
  const long long ix1 = r.right - 1 - pw / 2;
  const long long iy0 = oy0 + pw;
  const long long iy1 = r.bottom - 1 - pw / 2;
  const long long y_end = std::min(oy1, static_cast<long long>(dst.Height()));
  for (long long y = std::max(oy0, 0LL); y < y_end; ++y) {
    if (y >= iy0 && y < iy1 && ix0 < ix1) {
      FillSpan(dst, y, ox0, ix0, line);
      FillSpan(dst, y, ix1, ox1, line);
    } else {
      FillSpan(dst, y, ox0, ox1, line);
    }
  }
}

void Line(Raster& dst, Point from, Point to, const Pen& pen) {
  const Pixel p = ToPixel(pen.color);
  if (pen.width > 1) {
    WideLine(dst, from, to, pen.width, p);
    return;
  }
  double x0 = from.x;
  double y0 = from.y;
  double x1 = to.x;
  double y1 = to.y;
  if (std::max({std::abs(x0), std::abs(y0), std::abs(x1), std::abs(y1)}) > kSafeExtent &&
      !ClipToSafeBox(x0, y0, x1, y1)) {
    return;
  }
  ThinLine(dst, static_cast<long long>(x0), static_cast<long long>(y0), static_cast<long long>(x1),
           static_cast<long long>(y1), p);
}

void RoundRect(Raster& dst, Rect r, int ellipse_width, int ellipse_height, const Pen& pen,
               Color brush) {
  r = Normalized(r);
  if (r.left == r.right || r.top == r.bottom) return;
  const long long pw = std::max(pen.width, 1);
  const double w = static_cast<double>(r.right) - r.left;
  const double h = static_cast<double>(r.bottom) - r.top;
  const RoundShape shape{static_cast<double>(r.left),
                         static_cast<double>(r.top),
                         static_cast<double>(r.right),
                         static_cast<double>(r.bottom),
                         std::min(std::abs(static_cast<double>(ellipse_width)), w) / 2,
                         std::min(std::abs(static_cast<double>(ellipse_height)), h) / 2};
  const double grow_out = static_cast<double>(pw / 2);
  const double grow_in = static_cast<double>(pw - pw / 2);
  const Pixel fill = ToPixel(brush);
  const Pixel line = ToPixel(pen.color);
  long long y_lo = r.top - pw / 2;
  long long y_hi = r.bottom + pw / 2;
  ClipRange(y_lo, y_hi, dst.Height());
  // The outline's span, then the inside's over it: each row costs two fills.
  for (long long y = y_lo; y <= y_hi; ++y) {
    long long x0, x1;
    if (shape.Span(y, grow_out, x0, x1)) FillSpan(dst, y, x0, x1 + 1, line);
    if (shape.Span(y, -grow_in, x0, x1)) FillSpan(dst, y, x0, x1 + 1, fill);
  }
}

void Draw(Raster& dst, const Raster& src, Point at) {
  const long long x0 = std::max(0LL, static_cast<long long>(at.x));
  const long long x1 =
      std::min(static_cast<long long>(dst.Width()), static_cast<long long>(at.x) + src.Width());
  if (x0 >= x1) return;
  const long long y0 = std::max(0LL, static_cast<long long>(at.y));
  const long long y1 =
      std::min(static_cast<long long>(dst.Height()), static_cast<long long>(at.y) + src.Height());
  for (long long y = y0; y < y1; ++y) {
    const Pixel* s = src.Row(static_cast<int>(y - at.y)) + (x0 - at.x);
    std::memcpy(dst.Row(static_cast<int>(y)) + x0, s,
                static_cast<std::size_t>(x1 - x0) * sizeof(Pixel));
  }
}

void StretchDraw(Raster& dst, Rect r, const Raster& src) {
  r = Normalized(r);
  if (src.Empty() || r.left == r.right || r.top == r.bottom) return;
  const long long rw = static_cast<long long>(r.right) - r.left;
  const long long rh = static_cast<long long>(r.bottom) - r.top;
  long long x_lo = r.left;
  long long x_hi = static_cast<long long>(r.right) - 1;
  long long y_lo = r.top;
  long long y_hi = static_cast<long long>(r.bottom) - 1;
  ClipRange(x_lo, x_hi, dst.Width());
  ClipRange(y_lo, y_hi, dst.Height());
  for (long long y = y_lo; y <= y_hi; ++y) {
    const Pixel* s = src.Row(static_cast<int>((y - r.top) * src.Height() / rh));
    Pixel* d = dst.Row(static_cast<int>(y));
    for (long long x = x_lo; x <= x_hi; ++x) d[x] = s[(x - r.left) * src.Width() / rw];
  }
}

void Tile(Raster& dst, const Raster& src) {
  if (src.Empty()) return;
  for (int y = 0; y < dst.Height(); ++y) {
    const Pixel* s = src.Row(y % src.Height());
    Pixel* d = dst.Row(y);
    for (int x = 0; x < dst.Width(); x += src.Width()) {
      const int n = std::min(src.Width(), dst.Width() - x);
      std::memcpy(d + x, s, static_cast<std::size_t>(n) * sizeof(Pixel));
    }
  }
}

void BrushCopy(Raster& dst, Rect r, const Raster& src, Color key, Color brush) {
  r = Normalized(r);
  const Pixel k = ToPixel(key);
  const Pixel b = ToPixel(brush);
  const int x0 = std::max(r.left, 0);
  const int x1 = std::min({r.right, dst.Width(), src.Width()});
  const int y0 = std::max(r.top, 0);
  const int y1 = std::min({r.bottom, dst.Height(), src.Height()});
  for (int y = y0; y < y1; ++y) {
    const Pixel* s = src.Row(y);
    Pixel* d = dst.Row(y);
    for (int x = x0; x < x1; ++x) d[x] = s[x] == k ? b : s[x];
  }
}

Rect ChangedBounds(const std::uint32_t* before, const std::uint32_t* after, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  auto row_differs = [&](int y) {
    const std::size_t at = static_cast<std::size_t>(y) * w;
    return std::memcmp(before + at, after + at, w * sizeof(std::uint32_t)) != 0;
  };
  int top = 0;
  while (top < height && !row_differs(top)) ++top;
  if (top == height) return {};
  int bottom = height;
  while (!row_differs(bottom - 1)) --bottom;
  int left = width, right = 0;
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* b = before + static_cast<std::size_t>(y) * w;
    const std::uint32_t* a = after + static_cast<std::size_t>(y) * w;
    int x = 0;
    while (x < left && b[x] == a[x]) ++x;
    left = std::min(left, x);
    x = width;
    while (x > right && b[x - 1] == a[x - 1]) --x;
    right = std::max(right, x);
  }
  return {left, top, right, bottom};
}

}  // namespace zentick::clock
