/*
 * Keeps the extra time-zone clocks open. At start-up it opens each stored clock that the section
 * reader accepts and gathers every failure into one report. Add asks the dialog, writes a section
 * under a free number and opens the new clock. Each clock's menu calls back into Change or Close
 * through the two handlers set in Open. A closed clock's parts move from open_ to closed_ and are
 * released only when the sweep timer fires, after the handler that closed it has returned.
 */
#include "windows/zone_clocks.h"

#include <algorithm>
#include <utility>

#include "platform/error.h"
#include "skins/skin.h"
#include "windows/monitor_rules.h"

namespace zentick {

ZoneClocks::ZoneClocks(std::string app_dir, SettingsFile& settings, const Ports& ports)
    : app_dir_(std::move(app_dir)), settings_(settings), p_(ports) {
  // The sweep acts once for each enabling: it switches itself off, then releases every clock
  // closed since it last ran.
  p_.sweep.SetHandler([this] {
    p_.sweep.SetEnabled(false);
    closed_.clear();
  });
  p_.sweep.SetInterval(1);
}

void ZoneClocks::OpenStored() {
  const ZoneClockStart found =
      ZoneClocksToOpen(ReadZoneClockSections(settings_.Snapshot()), p_.zones, p_.clock.UtcNow(),
                       SkinFileExists(p_.files, app_dir_));
  std::string reports;
  // The reader's reports come first, joined by line breaks; the empty check keeps a newline off
  // the front of the first one.
  for (const std::string& r : found.reports) reports += (reports.empty() ? "" : "\n") + r;
  for (const ZoneClockSettings& s : found.open) {
    // A clock that fails to open does not stop the rest; its message joins the others, and its
    // section stays in the file.
    try {
      Open(s);
    } catch (const std::exception& e) {
      reports += (reports.empty() ? "" : "\n") + std::string(e.what());
    }
  }
  // All messages go out in one report, and there is no report when every clock opened.
  if (!reports.empty()) p_.report.Show(reports);
}

void ZoneClocks::Open(const ZoneClockSettings& stored) {
  std::unique_ptr<OpenZoneClock> made = p_.maker.Make(stored);
  ZoneClock& clock = made->Clock();
  // Both handlers capture this, so ZoneClocks must outlive every clock it opens.
  clock.on_change = [this](ZoneClock& c) { Change(c); };
  clock.on_close = [this](ZoneClock& c) { Close(c); };
  clock.Open();  // an unreadable skin raises, and the parts go with `made`
  // A clock is listed only after a successful Open, so open_ holds only clocks that are shown.
  open_.push_back(std::move(made));
}

void ZoneClocks::Add() {
  // This is checked before the dialog, so nobody is asked about a clock that could not be kept.
  const std::optional<int> number = FreeZoneClockNumber(settings_.Snapshot());
  if (!number) {
    p_.report.Show(kTooManyZoneClocks);
    return;
  }
  const std::optional<ZoneChoice> choice = p_.dialog.Ask(std::nullopt);
  if (!choice) return;
  ZoneClockSettings s;
  s.number = *number;
  s.zone = choice->zone;
  s.label = choice->label;
  s.skin = choice->skin;
  const Point place = NewPlace();
  s.left = place.x;
  s.top = place.y;
  // WriteZoneClock raises on an unusable zone or label before anything is written, and then no
  // clock is opened.
  WriteZoneClock(settings_, s);
  try {
    Open(s);
  } catch (...) {
    // Chosen a moment ago and unreadable now: no clock is left half made.
    RemoveZoneClock(settings_, s.number);
    throw;
  }
}

void ZoneClocks::Change(ZoneClock& clock) {
  const ZoneClockSettings& s = clock.Stored();
  const std::optional<ZoneChoice> choice = p_.dialog.Ask(ZoneChoice{s.zone, s.label, s.skin});
  // A cancelled dialog leaves the clock as it was.
  if (choice) clock.Change(*choice);
}

void ZoneClocks::Close(ZoneClock& clock) {
  const auto it = std::find_if(open_.begin(), open_.end(),
                               [&](const auto& o) { return &o->Clock() == &clock; });
  // A clock that is not in open_, such as one already closed, is ignored, so a second close does
  // nothing.
  if (it == open_.end()) return;
  RemoveZoneClock(settings_, clock.Stored().number);
  // Its windows go once the menu that closed it has returned.
  closed_.push_back(std::move(*it));
  open_.erase(it);
  p_.sweep.SetEnabled(true);
}

Point ZoneClocks::NewPlace() const {
  // In a row to the right of the main clock, past every clock already there.
  const Rect main = p_.main_face.Bounds();
  // For a main face 160 wide from x = 800 to 960, the gap is 20 and the first try spans 980 to
  // 1140; a clock at 1000 to 1160 overlaps it, so the try moves to 1180 to 1340.
  const int gap = main.Width() / 8;
  Rect r{main.right + gap, main.top, main.right + gap + main.Width(), main.bottom};
  // Passes repeat until none moves the rectangle, because a move can bring it onto a clock that an
  // earlier pass had already checked.
  for (bool moved = true; moved;) {
    moved = false;
    for (const auto& o : open_) {
      const Rect c = o->Clock().FaceBounds();
      if (r.left < c.right && c.left < r.right && r.top < c.bottom && c.top < r.bottom) {
        r = Rect{c.right + gap, r.top, c.right + gap + r.Width(), r.bottom};
        moved = true;
      }
    }
  }
  return PlaceOnAMonitor(p_.monitors.List(), r);
}

}  // namespace zentick
