#include "windows/monitor_rules.h"

#include <algorithm>

namespace zentick {
namespace {

// In 64 bits throughout: a stored place can lie anywhere in the int range, and
// its edges' differences must not overflow.
using Wide = long long;

struct Box {
  Wide left, top, right, bottom;
};

// A window without area still has a place: one pixel at its top-left corner.
Box WithArea(const Rect& r) {
  return Box{r.left, r.top, std::max<Wide>(r.right, Wide{r.left} + 1),
             std::max<Wide>(r.bottom, Wide{r.top} + 1)};
}

Wide Overlap(const Box& a, const Rect& b) {
  const Wide w = std::min<Wide>(a.right, b.right) - std::max<Wide>(a.left, b.left);
  const Wide h = std::min<Wide>(a.bottom, b.bottom) - std::max<Wide>(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// The squared gap between two rectangles; 0 when they touch or overlap. In
// double, as the square of a gap across the whole int range exceeds 64 bits.
double GapSquared(const Box& a, const Rect& b) {
  const double dx = static_cast<double>(std::max<Wide>({0, b.left - a.right, a.left - b.right}));
  const double dy = static_cast<double>(std::max<Wide>({0, b.top - a.bottom, a.top - b.bottom}));
  return dx * dx + dy * dy;
}

const MonitorInfo* MostOverlapped(const std::vector<MonitorInfo>& monitors, const Box& w) {
  const MonitorInfo* best = nullptr;
  Wide most = 0;
  for (const MonitorInfo& m : monitors) {
    const Wide area = Overlap(w, m.bounds);
    if (area > most) {  // strictly more: the first listed keeps a tie
      most = area;
      best = &m;
    }
  }
  return best;
}

const MonitorInfo* Nearest(const std::vector<MonitorInfo>& monitors, const Box& w) {
  const MonitorInfo* best = nullptr;
  double least = 0;
  for (const MonitorInfo& m : monitors) {
    const double gap = GapSquared(w, m.bounds);
    if (!best || gap < least) {
      least = gap;
      best = &m;
    }
  }
  return best;
}

// The start that puts [start, end) inside [low, high), moving it the least;
// low when it does not fit.
int Clamp(Wide start, Wide end, int low, int high) {
  return static_cast<int>(std::max<Wide>(low, std::min<Wide>(start, high - (end - start))));
}

}  // namespace

MonitorInfo MonitorOf(const std::vector<MonitorInfo>& monitors, const Rect& window) {
  const Box w = WithArea(window);
  if (const MonitorInfo* m = MostOverlapped(monitors, w)) return *m;
  if (const MonitorInfo* m = Nearest(monitors, w)) return *m;
  MonitorInfo none;
  none.dpi = kDefaultDpi;
  return none;
}

bool OnAMonitor(const std::vector<MonitorInfo>& monitors, const Rect& window) {
  return MostOverlapped(monitors, WithArea(window)) != nullptr;
}

int DpiOf(const std::vector<MonitorInfo>& monitors, const Rect& window) {
  return MonitorOf(monitors, window).dpi;
}

Point PlaceOnAMonitor(const std::vector<MonitorInfo>& monitors, const Rect& window) {
  const Box w = WithArea(window);
  const Point unchanged{window.left, window.top};
  if (MostOverlapped(monitors, w)) return unchanged;
  const MonitorInfo* nearest = Nearest(monitors, w);
  if (!nearest) return unchanged;
  const Rect& work = nearest->work_area;
  return Point{Clamp(w.left, w.right, work.left, work.right),
               Clamp(w.top, w.bottom, work.top, work.bottom)};
}

Rect KeepCentre(const Rect& old, Size size) {
  const Wide centre_x = old.left + (Wide{old.right} - old.left) / 2;
  const Wide centre_y = old.top + (Wide{old.bottom} - old.top) / 2;
  const int left = static_cast<int>(centre_x - size.width / 2);
  const int top = static_cast<int>(centre_y - size.height / 2);
  return Rect{left, top, left + size.width, top + size.height};
}

}  // namespace zentick
