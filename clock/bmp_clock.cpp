/*
 * Implements the analog clock control's setters, paint and timer handling. Almost every setter
 * stores a changed value and calls Repaint, which marks the picture stale and paints at once when
 * the window exists. Each paint draws into the off-screen buffer: a colour fill, the background,
 * the three hands, the centre mark, then a blit to the window. The last paint's hand lines and
 * leftover pen width are kept, so a timer tick can skip a repaint that would look the same.
 * ApplyBicForm and ScaleBicForm set the hands window's form values on a constructed control.
 */
#include "clock/bmp_clock.h"

#include <algorithm>
#include <utility>

namespace zentick::clock {

namespace {

// Same rule as TBmpClock::Assign, for the sub-objects that hold a reference to their owner: an
// unchanged value neither stores nor repaints.
template <typename T>
void AssignAndRepaint(TBmpClock& owner, T& field, T v) {
  if (field == v) return;
  field = v;
  owner.Repaint();
}

// tsNone and tsAuto both give a plain rectangle.
WindowShape ShapeOf(TThemeStyle style) {
  switch (style) {
    case TThemeStyle::tsCircle:
      return WindowShape::kEllipse;
    case TThemeStyle::tsRoundRect:
      return WindowShape::kRoundRect;
    case TThemeStyle::tsNone:
    case TThemeStyle::tsAuto:
      break;
  }
  return WindowShape::kRectangle;
}

}  // namespace

void TCenter::SetX(int v) { AssignAndRepaint(owner_, x_, v); }
void TCenter::SetY(int v) { AssignAndRepaint(owner_, y_, v); }

void THand::SetRadius(int v) { AssignAndRepaint(owner_, radius_, v); }
void THand::SetBackRadius(int v) { AssignAndRepaint(owner_, back_radius_, v); }
void THand::SetWidth(int v) { AssignAndRepaint(owner_, width_, v); }
void THand::SetColor(zentick::Color v) { AssignAndRepaint(owner_, color_, v); }

void TCenterPoint::SetPointSize(int v) { AssignAndRepaint(owner_, point_size_, v); }
void TCenterPoint::SetPenSize(int v) { AssignAndRepaint(owner_, pen_size_, v); }
void TCenterPoint::SetFillColor(zentick::Color v) { AssignAndRepaint(owner_, fill_color_, v); }
void TCenterPoint::SetPenColor(zentick::Color v) { AssignAndRepaint(owner_, pen_color_, v); }

// The handler captures `this`, so the destructor must clear it before the control goes away.
TBmpClock::TBmpClock(Timer& ClockTimer, ClockSource& clock, ClockWindow& window, Raster picture)
    : clock_timer_(ClockTimer), clock_(clock), window_(window), picture_(std::move(picture)) {
  clock_timer_.SetInterval(interval_);
  clock_timer_.SetHandler([this] { TimerTick(); });
  clock_timer_.SetEnabled(true);
  local_gmt_ = DetectLocalGMT(clock_);
}

TBmpClock::~TBmpClock() {
  destroying_ = true;
  clock_timer_.SetEnabled(false);
  clock_timer_.SetHandler(nullptr);
}

// Seeding with the current time means the first tick after Loaded fires events only for fields
// that really changed.
void TBmpClock::Loaded() { tracking_.Seed(clock_.LocalNow()); }

void TBmpClock::Repaint() {
  picture_current_ = false;
  if (window_.Exists()) Paint();
}

void TBmpClock::Paint() { PaintAt(clock_.LocalNow()); }

HandAngles TBmpClock::AnglesAt(const DateTime& local) const {
  return HandAnglesOf(ShownTimeOf(local, gmt_, local_gmt_), sec_jump_);
}

TBmpClock::PaintInput TBmpClock::InputOf(const HandAngles& angles) const {
  const Point pivot = Pivot();
  auto line = [&](const THand& hand, double angle) {
    return HandSegment(pivot, angle, hand.Radius(), hand.BackRadius(), round_hole_);
  };
  return {line(hour_hand_, angles.hour), line(minute_hand_, angles.minute),
          line(second_hand_, angles.second), canvas_.pen.width};
}

// The angles and input are taken before drawing, so `painted_` records the pen width left by the
// previous paint, which also draws the first rectangle.
void TBmpClock::PaintAt(const DateTime& local) {
  if (destroying_) return;
  const HandAngles angles = AnglesAt(local);
  const PaintInput input = InputOf(angles);
  buffer_.Resize(width_, height_);
  const Rect client{0, 0, width_, height_};
  canvas_.brush = color_;
  canvas_.pen.color = color_;
  // The pen width is whatever the previous paint left on the canvas.
  Rectangle(buffer_, client, canvas_.pen, canvas_.brush);
  switch (back_ground_style_) {
    case TBgStyle::bgColor:
      canvas_.brush = back_ground_color_;
      Rectangle(buffer_, client, canvas_.pen, canvas_.brush);
      break;
    case TBgStyle::bgPicture:
      PaintPicture();
      break;
  }

  // angle_ ends as the second hand's angle, whichever hands are enabled.
  angle_ = angles.hour;
  if (hour_hand_enabled_) DrawHand(hour_hand_, input.hour);
  angle_ = angles.minute;
  if (minute_hand_enabled_) DrawHand(minute_hand_, input.minute);
  angle_ = angles.second;
  if (second_hand_enabled_) DrawHand(second_hand_, input.second);
  if (center_point_) DrawCenterMark();

  window_.Blit(buffer_.View());
  painted_ = input;
  picture_current_ = true;

  // A changed size reshapes the window and paints again. last_width_ and last_height_ are updated
  // first, so the nested call finds no change and the recursion stops after one level.
  if (width_ != last_width_ || height_ != last_height_) {
    last_width_ = width_;
    last_height_ = height_;
    window_.SetRegion(ShapeOf(theme_style_), width_, height_, round_x_, round_y_);
    PaintAt(local);  // once more for the new shape, finding the size unchanged
  }
}

void TBmpClock::PaintPicture() {
  // An empty picture has nothing to place (and would never advance the tiling).
  if (picture_.Empty()) return;
  // A fresh copy each paint, since stretching and tiling resize work_image_.
  work_image_ = picture_;
  switch (picture_style_) {
    case TPictureStyle::psNone:
      PlaceWorkImage();
      break;
    case TPictureStyle::psStretch:
      work_image_.Resize(width_, height_);
      StretchDraw(work_image_, {0, 0, width_, height_}, picture_);
      PlaceWorkImage();
      break;
    case TPictureStyle::psTile:
      work_image_.Resize(width_, height_);
      // Without transparency the tiles go straight onto the buffer, so work_image_ is never
      // placed.
      if (trans_parent_) {
        Tile(work_image_, picture_);
        PlaceWorkImage();
      } else {
        Tile(buffer_, picture_);
      }
      break;
  }
}

void TBmpClock::PlaceWorkImage() {
  if (trans_parent_) {
    // The key colour shows the canvas's brush, which is still Color.
    BrushCopy(buffer_, {0, 0, width_, height_}, work_image_, trans_parent_color_, canvas_.brush);
  } else {
    Draw(buffer_, work_image_, {0, 0});
  }
}

Point TBmpClock::Pivot() const {
  return HandPivot(auto_center_, width_, height_, center_.X(), center_.Y());
}

// The pen stays on the canvas, so the next paint's first rectangle and its PaintInput use the last
// drawn hand's or the centre mark's width.
void TBmpClock::DrawHand(const THand& hand, const Segment& line) {
  canvas_.pen = {hand.Color(), hand.Width()};
  Line(buffer_, line.start, line.tip, canvas_.pen);
}

void TBmpClock::DrawCenterMark() {
  canvas_.pen = {center_mark_.PenColor(), center_mark_.PenSize()};
  canvas_.brush = center_mark_.FillColor();
  RoundRect(buffer_, CenterMarkBox(Pivot(), center_mark_.PointSize()), width_, height_, canvas_.pen,
            canvas_.brush);
}

// Used by the shape setters so the region changes at once, even when the size stays the same.
void TBmpClock::UpdateWindowRegion() {
  window_.SetRegion(ShapeOf(theme_style_), width_, height_, round_x_, round_y_);
  Repaint();
}

void TBmpClock::TimerTick() {
  const DateTime now = clock_.LocalNow();
  tracking_.Decode(now);
  if (!window_.Exists()) {
    picture_current_ = false;  // a window made later gets a whole paint
  } else if (!picture_current_ || InputOf(AnglesAt(now)) != painted_) {
    // Nine ticks in ten with a jumping second hand, and about half with a
    // sweeping one on a small face, would paint the same picture again.
    PaintAt(now);
  }
  // Events fire on every tick whether or not the window exists or a paint happened, in the order
  // second, minute, hour, then OnTime.
  tracking_.Fire(
      [this](std::uint16_t v) {
        if (OnSecond) OnSecond(*this, v);
      },
      [this](std::uint16_t v) {
        if (OnMinute) OnMinute(*this, v);
      },
      [this](std::uint16_t v) {
        if (OnHour) OnHour(*this, v);
      },
      [this] {
        if (OnTime) OnTime(*this);
      });
}

// The window gets the new width with the current height; the region follows in PaintAt, because
// the size no longer matches last_width_.
void TBmpClock::SetWidth(int v) {
  if (v == width_) return;
  width_ = v;
  window_.Resize(width_, height_);
  Repaint();
}

void TBmpClock::SetHeight(int v) {
  if (v == height_) return;
  height_ = v;
  window_.Resize(width_, height_);
  Repaint();
}

// active_ is set directly rather than through SetActive, so the timer is switched only once.
void TBmpClock::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  clock_timer_.SetEnabled(v);
  active_ = v;
  Repaint();
}

// The window is reshaped at the next paint, through the size check in PaintAt.
void TBmpClock::SetPicture(const Raster& v) {
  if (v.Empty()) return;
  picture_ = v;
  width_ = picture_.Width();
  height_ = picture_.Height();
  window_.Resize(width_, height_);
  Repaint();
}

void TBmpClock::SetInterval(std::uint16_t v) {
  if (v == interval_) return;
  interval_ = v;
  clock_timer_.SetInterval(v);
  Repaint();
}

void TBmpClock::SetActive(bool v) {
  if (v == active_) return;
  active_ = v;
  clock_timer_.SetEnabled(v);
  Repaint();
}

// The stored value is never `v`. After the first call it is kVersionLineShown, so passing that
// line again does nothing.
void TBmpClock::SetVersionInfo(const std::string& v) {
  if (v == version_info_) return;
  window_.ShowInfoBox(kVersionLineShown, kVersionCaption);
  version_info_ = kVersionLineShown;
}

void TBmpClock::SetAutoCenter(bool v) {
  if (v == auto_center_) return;
  // Integer halves: a 25 by 17 control gives a centre of 12, 8. Each Center setter repaints on its
  // own.
  if (v) {
    center_.SetX(width_ / 2);
    center_.SetY(height_ / 2);
  }
  auto_center_ = v;
  Repaint();
}

void TBmpClock::SetThemeStyle(TThemeStyle v) {
  if (v == theme_style_) return;
  theme_style_ = v;
  UpdateWindowRegion();
}

void TBmpClock::SetRoundX(int v) {
  if (v == round_x_) return;
  round_x_ = v;
  UpdateWindowRegion();
}

void TBmpClock::SetRoundY(int v) {
  if (v == round_y_) return;
  round_y_ = v;
  UpdateWindowRegion();
}

namespace {

// The hands window's form: each hand's length, tail, width and colour, and
// the centre mark's size and pen, at 96 DPI.
struct FormHand {
  // A pointer to the accessor, so one table drives both ApplyBicForm and ScaleBicForm.
  THand& (TBmpClock::*hand)();
  int radius, back_radius, width;
  zentick::Color color;
};
// The same lengths, widths and colours as the hands' initial values in the class.
constexpr FormHand kFormHands[] = {{&TBmpClock::HourHand, 25, 6, 2, kClGreen},
                                   {&TBmpClock::MinuteHand, 30, 6, 2, kClBlue},
                                   {&TBmpClock::SecondHand, 38, 11, 1, kClRed}};
constexpr int kFormMarkSize = 3;
constexpr int kFormMarkPen = 1;

}  // namespace

// Each setter repaints only if its value changes, so SetActive(true) on a new control does
// nothing. Auto-centering is turned off before Center is set, so the pivot stays at 64, 64. Loaded
// runs last, so tracking starts from the time after all the form's values are set.
void ApplyBicForm(TBmpClock& bic) {
  bic.SetColor(kKeyColor);
  bic.SetTransParentColor(kClBlack);
  bic.SetActive(true);
  bic.SetBackGroundStyle(TBgStyle::bgColor);
  bic.SetBackGroundColor(kKeyColor);
  bic.SetAutoCenter(false);
  bic.Center().SetX(64);
  bic.Center().SetY(64);
  for (const FormHand& h : kFormHands) {
    THand& hand = (bic.*h.hand)();
    hand.SetBackRadius(h.back_radius);
    hand.SetColor(h.color);
    hand.SetRadius(h.radius);
    hand.SetWidth(h.width);
  }
  bic.CenterMark().SetPointSize(kFormMarkSize);
  bic.CenterMark().SetPenSize(kFormMarkPen);
  bic.CenterMark().SetFillColor(kClRed);
  bic.CenterMark().SetPenColor(kClRed);
  bic.SetLocalGMT(8);
  bic.SetGMT(8);
  bic.SetWidth(25);
  bic.SetHeight(17);
  bic.Loaded();
}

void ScaleBicForm(TBmpClock& bic, int dpi) {
  // Only the tails are scaled; the hands' lengths and widths keep the values they already have.
  for (const FormHand& h : kFormHands) (bic.*h.hand)().SetBackRadius(DpiScaled(h.back_radius, dpi));
  bic.CenterMark().SetPointSize(DpiScaled(kFormMarkSize, dpi));
  // The pen is at least 1 at any DPI.
  bic.CenterMark().SetPenSize(std::max(1, DpiScaled(kFormMarkPen, dpi)));
}

}  // namespace zentick::clock
