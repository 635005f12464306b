// A skin's picture at another size, for monitors that draw the clock 1.5 or 2
// times larger: a larger master scaled down, or the 1x picture scaled up when
// the skin has no larger one.
#pragma once

#include "platform/face_surface.h"

namespace zentick {

// The largest side Resample takes or makes: room for the largest skin at four
// times its size, and small enough that its integer sums cannot overflow.
inline constexpr int kMaxResampleSide = 16384;

// `image` (premultiplied) at `width` x `height`, premultiplied too.
//
// Each axis is scaled on its own, so one may shrink while the other grows:
// - shrinking: a pixel is the mean of the source area it covers, each source
//   pixel weighted by how much of it lies inside (area averaging);
// - growing: a pixel is interpolated linearly between the two source pixel
//   centres around its own centre; beyond the outermost centres the edge
//   pixel holds, so nothing from outside the picture comes in;
// - the same size: the same pixels.
// Every weight is positive and the sums are kept in integers, rounded once to
// the nearest (halves up). So a constant image stays exactly that constant;
// a pixel is never outside the range of those it is made of (no ringing or
// overshoot at hard edges); and since the values are premultiplied, no colour
// exceeds its alpha and transparent pixels add no colour (no dark fringe).
//
// An empty or malformed image (pixels not width x height), or a size below 1
// or above kMaxResampleSide, gives an empty image. The cost is a few
// operations per source pixel plus per result pixel, whatever the ratios.
PremultipliedImage Resample(const PremultipliedImage& image, int width, int height);

}  // namespace zentick
