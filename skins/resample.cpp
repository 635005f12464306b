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

// Rounds sum / denominator to the nearest, halves up, without a division per
// channel. With the sum below 2^38 and the denominator at most 2^30, the
// quotient t plus 2^-36, computed in doubles, comes out within 2^-43 of its
// true value, while a t that is not whole lies at least 2^-30 below the next
// whole number: truncating then gives exactly the floor of t, even where t is
// whole and its double estimate fell just short of it.
class Rounding {
 public:
  explicit Rounding(std::uint64_t denominator)
      : half_(denominator / 2), inverse_(1.0 / static_cast<double>(denominator)) {}
  std::uint32_t operator()(std::uint64_t sum) const {
    const double q = static_cast<double>(static_cast<std::int64_t>(sum + half_)) * inverse_;
    return static_cast<std::uint32_t>(q + 0x1p-36);
  }

 private:
  std::uint64_t half_;
  double inverse_;
};

std::uint32_t Pack(const std::uint64_t* sums, const Rounding& round) {
  return round(sums[0]) | round(sums[1]) << 8 | round(sums[2]) << 16 | round(sums[3]) << 24;
}

// A row halfway between the passes: four unrounded channel sums per pixel,
// over the first axis' denominator.
using Sums = std::vector<std::uint32_t>;

// A row of pixels scaled along the axis, into sums.
void RowToSums(const std::uint32_t* row, const Axis& axis, std::uint32_t* sums) {
  for (std::size_t x = 0; x + 1 < axis.first.size(); ++x, sums += 4) {
    std::uint32_t acc[4] = {0, 0, 0, 0};
    for (std::size_t t = axis.first[x]; t < axis.first[x + 1]; ++t) {
      const std::uint32_t p = row[axis.source[t]];
      const std::uint32_t w = axis.weight[t];
      for (int c = 0; c < 4; ++c) acc[c] += w * Channel(p, c);
    }
    std::copy(acc, acc + 4, sums);
  }
}

// A row of sums scaled along the axis, rounded into pixels.
void SumsToRow(const std::uint32_t* sums, const Axis& axis, const Rounding& round,
               std::uint32_t* row) {
  for (std::size_t x = 0; x + 1 < axis.first.size(); ++x) {
    std::uint64_t acc[4] = {0, 0, 0, 0};
    for (std::size_t t = axis.first[x]; t < axis.first[x + 1]; ++t) {
      const std::uint32_t* p = sums + static_cast<std::size_t>(axis.source[t]) * 4;
      const std::uint64_t w = axis.weight[t];
      for (int c = 0; c < 4; ++c) acc[c] += w * p[c];
    }
    *row++ = Pack(acc, round);
  }
}

// Down first: each result row is the weighted sum of source rows, then
// scaled across.
void DownThenAcross(const PremultipliedImage& image, const Axis& across, const Axis& down,
                    const Rounding& round, std::uint32_t* out) {
  const std::size_t width = across.first.size() - 1;
  Sums line(static_cast<std::size_t>(image.width) * 4);
  for (std::size_t y = 0; y + 1 < down.first.size(); ++y, out += width) {
    std::fill(line.begin(), line.end(), 0);
    for (std::size_t t = down.first[y]; t < down.first[y + 1]; ++t) {
      const std::uint32_t* row =
          image.pixels.data() + static_cast<std::size_t>(down.source[t]) * image.width;
      const std::uint32_t w = down.weight[t];
      for (int x = 0; x < image.width; ++x) {
        for (int c = 0; c < 4; ++c) line[x * 4 + c] += w * Channel(row[x], c);
      }
    }
    SumsToRow(line.data(), across, round, out);
  }
}

// Across first: each source row scaled across, then summed down. Consecutive
// result rows share at most one source row when shrinking and two when
// growing, so keeping the last two scales each source row once.
void AcrossThenDown(const PremultipliedImage& image, const Axis& across, const Axis& down,
                    const Rounding& round, std::uint32_t* out) {
  const std::size_t w4 = (across.first.size() - 1) * 4;
  Sums kept[2] = {Sums(w4), Sums(w4)};
  int kept_row[2] = {-1, -1};
  std::vector<std::uint64_t> acc(w4);
  for (std::size_t y = 0; y + 1 < down.first.size(); ++y) {
    std::fill(acc.begin(), acc.end(), 0);
    for (std::size_t t = down.first[y]; t < down.first[y + 1]; ++t) {
      const int r = down.source[t];
      Sums& sums = kept[r % 2];
      if (kept_row[r % 2] != r) {
        RowToSums(image.pixels.data() + static_cast<std::size_t>(r) * image.width, across,
                  sums.data());
        kept_row[r % 2] = r;
      }
      const std::uint64_t w = down.weight[t];
      for (std::size_t k = 0; k < w4; ++k) acc[k] += w * sums[k];
    }
    for (std::size_t k = 0; k < w4; k += 4) *out++ = Pack(&acc[k], round);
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
  // Beyond a few steps per source and result pixel, each order costs the size
  // of the picture it leaves between the passes. The smaller of the two is at
  // most the mean of the source and result sizes (the two multiply to their
  // product), so even a tall thin picture made short and wide costs no more
  // than its pixels.
  const std::int64_t across_first = static_cast<std::int64_t>(image.height) * width;
  const std::int64_t down_first = static_cast<std::int64_t>(height) * image.width;
  if (across_first <= down_first) {
    AcrossThenDown(image, across, down, round, out.pixels.data());
  } else {
    DownThenAcross(image, across, down, round, out.pixels.data());
  }
  return out;
}

}  // namespace zentick
