#include "zones/label_picture.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/types.h"

namespace zentick {
namespace {

constexpr int kHaloDesignRadius = 2;

// Rounded t / 255, exact for every t up to 255 * 255.
constexpr std::uint32_t Div255(std::uint32_t t) {
  t += 128;
  return (t + (t >> 8)) >> 8;
}

std::uint32_t FloorSqrt(std::uint32_t n) {
  std::uint32_t root = 0;
  for (std::uint32_t bit = 1u << 30; bit != 0; bit >>= 2) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return root;
}

// How much (0 to 255) of the disc of radius + 0.5 around a pixel's centre
// reaches the pixel dx, dy from it: full within radius - 0.5, nothing from
// radius + 0.5 on, linear between, by the distance of the two centres.
std::uint32_t DiscWeight(int radius, int dx, int dy) {
  const auto squared = static_cast<std::uint32_t>(dx * dx + dy * dy);
  const int distance = static_cast<int>(FloorSqrt(squared << 16));  // in 1/256 pixel
  const int inside = radius * 256 + 128 - distance;
  if (inside <= 0) return 0;
  if (inside >= 256) return 255;
  return static_cast<std::uint32_t>(inside * 255 + 128) >> 8;
}

// One row of the disc, dy from its centre: the run |dx| <= flat that it
// reaches fully (none when flat is -1), and the few rim pixels beyond it that
// it reaches in part. Runs take a sliding maximum, so the cost per row of the
// disc does not grow with its width.
struct DiscRow {
  int dy = 0;
  int flat = -1;
  std::vector<std::pair<int, std::uint32_t>> rim;  // dx and weight
};

std::vector<DiscRow> Disc(int radius) {
  std::vector<DiscRow> rows;
  if (radius == 0) return rows;  // no halo
  for (int dy = -radius; dy <= radius; ++dy) {
    DiscRow row{dy, -1, {}};
    // The weight falls as |dx| grows, so the full run is contiguous from 0.
    for (int dx = 0; dx <= radius; ++dx) {
      const std::uint32_t w = DiscWeight(radius, dx, dy);
      if (w == 255) {
        row.flat = dx;
      } else if (w > 0) {
        row.rim.emplace_back(dx, w);
        if (dx > 0) row.rim.emplace_back(-dx, w);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// out[s] = the largest of in[s .. s + k - 1], for every s up to n - k: the
// running maxima within blocks of k from both ends, two reads per result
// whatever k is.
void SlidingMax(const std::vector<std::uint8_t>& in, int k, std::vector<std::uint8_t>& forward,
                std::vector<std::uint8_t>& backward, std::vector<std::uint8_t>& out) {
  const int n = static_cast<int>(in.size());
  for (int i = 0; i < n; ++i) {
    forward[i] = i % k == 0 ? in[i] : std::max(forward[i - 1], in[i]);
  }
  for (int i = n - 1; i >= 0; --i) {
    backward[i] = i % k == k - 1 || i == n - 1 ? in[i] : std::max(backward[i + 1], in[i]);
  }
  for (int s = 0; s + k <= n; ++s) out[s] = std::max(backward[s], forward[s + k - 1]);
}

}  // namespace

int LabelHaloRadius(int dpi) {
  return std::clamp(DpiScaled(kHaloDesignRadius, dpi), 1, kMaxLabelHaloRadius);
}

PremultipliedImage LabelPicture(const CoverageMask& mask, int radius) {
  PremultipliedImage out;
  if (mask.width <= 0 || mask.height <= 0 || mask.width > kMaxLabelMaskWidth ||
      mask.height > kMaxLabelMaskHeight || radius < 0 || radius > kMaxLabelHaloRadius ||
      mask.coverage.size() != static_cast<std::size_t>(mask.width) * mask.height) {
    return out;
  }
  const int r = radius;
  out.width = mask.width + 2 * r;
  out.height = mask.height + 2 * r;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  const std::vector<DiscRow> disc = Disc(r);

  // A mask row with 2r blank pixels on either side: padded[j] is the mask's
  // column j - 2r, and the picture's column x lies over padded[x + r], so every
  // pixel the disc reaches from x is inside.
  const std::size_t n = static_cast<std::size_t>(mask.width) + 4 * r;
  std::vector<std::uint8_t> padded(n, 0), forward(n), backward(n), run(n);
  // The halo's strength in 255ths of 255ths, one picture row at a time.
  std::vector<std::uint32_t> spread(out.width);
  for (int y = 0; y < out.height; ++y) {
    std::fill(spread.begin(), spread.end(), 0u);
    for (const DiscRow& row : disc) {
      const int m = y - r + row.dy;
      if (m < 0 || m >= mask.height) continue;
      const auto source = mask.coverage.begin() + static_cast<std::ptrdiff_t>(m) * mask.width;
      std::copy(source, source + mask.width, padded.begin() + 2 * r);
      if (row.flat >= 0) {
        SlidingMax(padded, 2 * row.flat + 1, forward, backward, run);
        for (int x = 0; x < out.width; ++x) {
          spread[x] = std::max(spread[x], run[x + r - row.flat] * 255u);
        }
      }
      for (const auto& [dx, weight] : row.rim) {
        for (int x = 0; x < out.width; ++x) {
          spread[x] = std::max(spread[x], padded[x + r + dx] * weight);
        }
      }
    }
    const int m = y - r;
    std::uint32_t* pixel = out.pixels.data() + static_cast<std::size_t>(y) * out.width;
    for (int x = 0; x < out.width; ++x) {
      const int column = x - r;
      const std::uint32_t c = m >= 0 && m < mask.height && column >= 0 && column < mask.width
                                  ? mask.coverage[static_cast<std::size_t>(m) * mask.width + column]
                                  : 0;
      const std::uint32_t halo = (spread[x] * kLabelHaloAlpha + 65025 / 2) / 65025;
      const std::uint32_t halo_grey = Div255(halo * kLabelHaloGrey);
      // White at the text's coverage over the halo; the grey never exceeds
      // the halo's alpha, so no channel exceeds the pixel's alpha.
      const std::uint32_t a = c + Div255(halo * (255 - c));
      const std::uint32_t v = c + Div255(halo_grey * (255 - c));
      pixel[x] = a << 24 | v << 16 | v << 8 | v;
    }
  }
  return out;
}

}  // namespace zentick
