#include "skins/resample.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace zentick {
namespace {

// The source pixels each result pixel of one axis is made of: taps of
// integer weights over a common denominator, which every pixel's weights
// sum to.
struct Axis {
  std::vector<std::size_t> first;  // per result pixel, its first tap; one more at the end
  std::vector<int> source;
  std::vector<std::uint32_t> weight;
  std::uint32_t denominator = 1;

  void Add(std::int64_t s, std::int64_t w) {
    source.push_back(static_cast<int>(s));
    weight.push_back(static_cast<std::uint32_t>(w));
  }
};

// Area averaging. With the gcd taken out, source pixel j spans
// [j*s, (j+1)*s) and result pixel i spans [i*d, (i+1)*d) in the same units;
// a tap's weight is their overlap. A result pixel covers at most d/s + 2
// source pixels, so the taps number fewer than from + to.
Axis Shrink(int from, int to) {
  Axis axis;
  const std::int64_t g = std::gcd(from, to);
  const std::int64_t s = to / g;
  const std::int64_t d = from / g;
  axis.denominator = static_cast<std::uint32_t>(d);
  for (std::int64_t i = 0; i < to; ++i) {
    axis.first.push_back(axis.source.size());
    const std::int64_t lo = i * d;
    const std::int64_t hi = lo + d;
    for (std::int64_t j = lo / s; j * s < hi; ++j) {
      axis.Add(j, std::min(hi, (j + 1) * s) - std::max(lo, j * s));
    }
  }
  axis.first.push_back(axis.source.size());
  return axis;
}

// Linear interpolation between pixel centres. Result pixel i's centre lies at
// x = (2i + 1) * from / (2 * to) - 1/2 in source pixels, i.e. at
// (2i + 1) * from - to in units of 1 / (2 * to).
Axis Grow(int from, int to) {
  Axis axis;
  const std::int64_t unit = 2 * static_cast<std::int64_t>(to);
  axis.denominator = static_cast<std::uint32_t>(unit);
  for (std::int64_t i = 0; i < to; ++i) {
    axis.first.push_back(axis.source.size());
    const std::int64_t x = (2 * i + 1) * from - to;
    const std::int64_t j = x / unit;
    const std::int64_t f = x % unit;
    if (x <= 0) {
      axis.Add(0, unit);
    } else if (j >= from - 1) {
      axis.Add(from - 1, unit);
    } else if (f == 0) {
      axis.Add(j, unit);
    } else {
      axis.Add(j, unit - f);
      axis.Add(j + 1, f);
    }
  }
  axis.first.push_back(axis.source.size());
  return axis;
}

Axis Same(int size) {
  Axis axis;
  for (int i = 0; i < size; ++i) {
    axis.first.push_back(axis.source.size());
    axis.Add(i, 1);
  }
  axis.first.push_back(axis.source.size());
  return axis;
}

Axis Scale(int from, int to) {
  if (to < from) return Shrink(from, to);
  if (to > from) return Grow(from, to);
  return Same(from);
}

std::uint32_t Channel(std::uint32_t pixel, int c) { return (pixel >> (8 * c)) & 0xFFu; }

// Rounds sum / denominator to the nearest, halves up. The sums stay below
// 2^40, so the double estimate is off by at most one, which the integers
// settle; a division per channel would cost more than the whole filter.
class Rounding {
 public:
  explicit Rounding(std::uint64_t denominator)
      : denominator_(denominator),
        half_(denominator / 2),
        inverse_(1.0 / static_cast<double>(denominator)) {}
  std::uint32_t operator()(std::uint64_t sum) const {
    const std::uint64_t n = sum + half_;
    std::uint64_t q = static_cast<std::uint64_t>(static_cast<double>(n) * inverse_);
    if (q * denominator_ > n) {
      --q;
    } else if ((q + 1) * denominator_ <= n) {
      ++q;
    }
    return static_cast<std::uint32_t>(q);
  }

 private:
  std::uint64_t denominator_;
  std::uint64_t half_;
  double inverse_;
};

std::uint32_t Pack(const std::uint64_t* sums, const Rounding& round) {
  return round(sums[0]) | round(sums[1]) << 8 | round(sums[2]) << 16 | round(sums[3]) << 24;
}

// The intermediate picture between the two passes: four unrounded channel
// sums per pixel, over the first axis' denominator.
using Sums = std::vector<std::uint32_t>;

// First pass along rows: `rows` rows of `width` pixels to rows of the axis'
// size.
Sums RowsFromPixels(const std::uint32_t* pixels, int width, int rows, const Axis& axis) {
  const std::size_t out_width = axis.first.size() - 1;
  Sums sums(out_width * rows * 4);
  std::uint32_t* out = sums.data();
  for (int y = 0; y < rows; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
    for (std::size_t x = 0; x < out_width; ++x, out += 4) {
      std::uint32_t acc[4] = {0, 0, 0, 0};
      for (std::size_t t = axis.first[x]; t < axis.first[x + 1]; ++t) {
        const std::uint32_t p = row[axis.source[t]];
        const std::uint32_t w = axis.weight[t];
        for (int c = 0; c < 4; ++c) acc[c] += w * Channel(p, c);
      }
      std::copy(acc, acc + 4, out);
    }
  }
  return sums;
}

// First pass along columns: rows of `width` pixels to the axis' number of rows.
Sums ColumnsFromPixels(const std::uint32_t* pixels, int width, const Axis& axis) {
  const std::size_t out_rows = axis.first.size() - 1;
  const std::size_t w4 = static_cast<std::size_t>(width) * 4;
  Sums sums(out_rows * w4);
  for (std::size_t y = 0; y < out_rows; ++y) {
    std::uint32_t* out = sums.data() + y * w4;
    for (std::size_t t = axis.first[y]; t < axis.first[y + 1]; ++t) {
      const std::uint32_t* row = pixels + static_cast<std::size_t>(axis.source[t]) * width;
      const std::uint32_t w = axis.weight[t];
      for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 4; ++c) out[x * 4 + c] += w * Channel(row[x], c);
      }
    }
  }
  return sums;
}

// Second pass along rows, rounding into pixels.
void RowsToPixels(const Sums& sums, int width, int rows, const Axis& axis, const Rounding& round,
                  std::uint32_t* pixels) {
  const std::size_t out_width = axis.first.size() - 1;
  for (int y = 0; y < rows; ++y) {
    const std::uint32_t* row = sums.data() + static_cast<std::size_t>(y) * width * 4;
    for (std::size_t x = 0; x < out_width; ++x) {
      std::uint64_t acc[4] = {0, 0, 0, 0};
      for (std::size_t t = axis.first[x]; t < axis.first[x + 1]; ++t) {
        const std::uint32_t* p = row + static_cast<std::size_t>(axis.source[t]) * 4;
        const std::uint64_t w = axis.weight[t];
        for (int c = 0; c < 4; ++c) acc[c] += w * p[c];
      }
      *pixels++ = Pack(acc, round);
    }
  }
}

// Second pass along columns, rounding into pixels.
void ColumnsToPixels(const Sums& sums, int width, const Axis& axis, const Rounding& round,
                     std::uint32_t* pixels) {
  const std::size_t out_rows = axis.first.size() - 1;
  const std::size_t w4 = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint64_t> acc(w4);
  for (std::size_t y = 0; y < out_rows; ++y) {
    std::fill(acc.begin(), acc.end(), 0);
    for (std::size_t t = axis.first[y]; t < axis.first[y + 1]; ++t) {
      const std::uint32_t* row = sums.data() + static_cast<std::size_t>(axis.source[t]) * w4;
      const std::uint64_t w = axis.weight[t];
      for (std::size_t k = 0; k < w4; ++k) acc[k] += w * row[k];
    }
    for (std::size_t k = 0; k < w4; k += 4) *pixels++ = Pack(&acc[k], round);
  }
}

bool Fits(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxResampleSide && height <= kMaxResampleSide;
}

}  // namespace

PremultipliedImage Resample(const PremultipliedImage& image, int width, int height) {
  PremultipliedImage out;
  if (!Fits(image.width, image.height) || !Fits(width, height) ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return out;
  }
  if (width == image.width && height == image.height) return image;

  const Axis across = Scale(image.width, width);
  const Axis down = Scale(image.height, height);
  const Rounding round(static_cast<std::uint64_t>(across.denominator) * down.denominator);
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height);
  // The pass that leaves the smaller intermediate goes first. That one is at
  // most the mean of the source and result sizes (the geometric mean of the
  // two orders' sizes is exactly that of source and result), so a tall thin
  // picture made short and wide costs no more than its pixels.
  const std::int64_t rows_first = static_cast<std::int64_t>(image.height) * width;
  const std::int64_t columns_first = static_cast<std::int64_t>(height) * image.width;
  if (rows_first <= columns_first) {
    const Sums sums = RowsFromPixels(image.pixels.data(), image.width, image.height, across);
    ColumnsToPixels(sums, width, down, round, out.pixels.data());
  } else {
    const Sums sums = ColumnsFromPixels(image.pixels.data(), image.width, down);
    RowsToPixels(sums, image.width, height, across, round, out.pixels.data());
  }
  return out;
}

}  // namespace zentick
