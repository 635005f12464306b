// The dialog that adds a clock for another time zone, or changes the zone of
// one, as a presentation model: the zones filtered as the user types, the
// zone chosen, the clock's label and skin, and the choice it ends with.
//
// The host's contract is the settings dialog's: input comes in through the
// input methods; after every call the host mirrors every public field onto
// its controls (without firing input back, or harmlessly: an input that
// changes nothing does nothing) and hides the window once `Visible` is false.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/shared.h"
#include "platform/directory.h"
#include "platform/time_zones.h"
#include "platform/zone_dialog.h"
#include "settings/form_setting.h"

namespace zentick {

inline constexpr const char* kAddClockCaption = "添加时区时钟";
inline constexpr const char* kChangeZoneCaption = "更改时区";
// In characters; the clock shows its label on one line under its face.
inline constexpr std::size_t kMaxClockLabel = 64;

// What the dialog ends with: an extra clock's zone (its key), label and skin
// (empty when the skins folder has none).
using ZoneClockChoice = ZoneChoice;

// The city a zone's display name begins with, as a label for its clock:
// "(UTC+01:00) Amsterdam, Berlin, Bern" gives "Amsterdam", "(UTC-08:00)
// Pacific Time (US & Canada)" gives "Pacific Time". A name that leaves
// nothing so is taken whole.
std::string CityOfZone(const std::string& display);

// Whether a zone is one the search text finds: the text anywhere in its
// display name or its key, letters A to Z of either case alike.
bool ZoneMatches(const TimeZoneName& zone, const std::string& search);

class TFormAddClock {
 public:
  struct Ports {
    TimeZones& zones;
    DirectorySearch& folders;  // the skins beside the exe
  };
  // `shared` gives the exe's folder, and the main clock's skin as the one a
  // new clock starts with.
  TFormAddClock(const Shared& shared, const Ports& ports);

  // ---- Input from the host ----
  // Opens the dialog: empty to add a clock; filled with a clock's zone, label
  // and skin to change them (a zone no longer there leaves none selected, a
  // skin no longer there gives way to a new clock's; an empty label is
  // filled from the zone).
  void Show(const std::optional<ZoneClockChoice>& initial = std::nullopt);
  // The search box's text as the user typed it: the list shows the zones it
  // finds, in the system's order, and the first of them is selected.
  void TypeSearch(const std::string& text);
  // A row of the list (as it shows now) clicked or reached with the keyboard.
  void SelectZone(int index);
  // The label box's text as the user typed it: their own from now on, unless
  // they empty it.
  void TypeLabel(const std::string& text);
  void SelectSkin(int index);
  // OK (the button or Enter) does nothing while no zone is selected.
  void ClickOK();
  void ClickCancel();
  void KeyEnter() { ClickOK(); }
  void KeyEscape() { ClickCancel(); }
  // The title bar's close box or Alt+F4: as Cancel.
  void CloseBox() { ClickCancel(); }

  // ---- State the host mirrors ----
  bool Visible = false;
  std::string Caption = kAddClockCaption;
  std::string Search;
  ListBoxState Zones;  // the display names of the zones the search finds
  std::string Label;
  ListBoxState Skins;
  bool OkEnabled() const { return Zones.ItemIndex >= 0; }
  // The selected zone, if any.
  const TimeZoneName* SelectedZone() const;

  // ---- What it ended with ----
  // Set by OK; none after Cancel or while open.
  std::optional<ZoneClockChoice> Result;

 private:
  void Filter();
  void SetLabel(const std::string& text);

  const Shared& shared_;
  Ports p_;
  std::vector<TimeZoneName> all_;   // as the system lists them
  std::vector<std::size_t> shown_;  // the rows of Zones, as indices into all_
  bool own_label_ = false;          // typed by the user: a new selection keeps it
};

}  // namespace zentick
