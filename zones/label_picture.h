// The label under an extra clock: its text in white over a dark halo, so that
// it reads over any desktop, as the premultiplied pixels of a layered window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/face_surface.h"

namespace zentick {

// How much of each pixel a rasteriser's text covers (0 to 255), top row first.
struct CoverageMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

// A label is one line of at most 64 characters; a mask past these is no label.
inline constexpr int kMaxLabelMaskWidth = 4096;
inline constexpr int kMaxLabelMaskHeight = 512;
inline constexpr int kMaxLabelHaloRadius = 16;

// The halo: near black at seven eighths, which carries the text over white
// (blended there it is a grey of about 45) yet lets a little of the desktop
// through.
inline constexpr std::uint32_t kLabelHaloGrey = 16;
inline constexpr std::uint32_t kLabelHaloAlpha = 224;

// The halo's radius at `dpi` (2 pixels at 96), within kMaxLabelHaloRadius.
int LabelHaloRadius(int dpi);

// The label of `mask` with a halo of `radius` pixels, with a margin of `radius`
// on each side: (width + 2 radius) x (height + 2 radius), premultiplied BGRA.
//
// The halo is the coverage spread over a disc: a pixel takes the largest
// coverage near it, weighted by how much of a disc of radius + 0.5 around the
// covered pixel reaches it (full within radius - 0.5 of its centre, falling
// linearly to nothing at radius + 0.5), so its rim is soft and round at any
// radius. The text lies over it in white at its coverage.
//
// A mask without pixels, a malformed one (coverage not width x height), one
// past the caps, or a radius below 0 or past its cap gives an empty image.
// All in integers; the cost is linear in the pixels times the radius.
PremultipliedImage LabelPicture(const CoverageMask& mask, int radius);

}  // namespace zentick
