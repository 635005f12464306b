/*
 * Runs the add-clock and change-zone form. A search box filters the system's time zones, and
 * choosing a zone fills the label with the zone's city unless the user typed a label of their own.
 * The skin list starts on the clock's skin, else the main clock's, else the first. shown_ maps
 * each visible row of Zones to an index in all_, and every selection goes through it. Show loads
 * all_ and the skins, so it must run before the other actions.
 */
#include "settings/add_clock_form.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/utf.h"
#include "skins/skin.h"

namespace zentick {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Trims only spaces and tabs, not other whitespace.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "(UTC)", "(UTC+01:00)" or "(UTC-08:00)" at the start, with the blanks after it.
std::string_view WithoutOffset(std::string_view s) {
  // Any text without a well-formed bracketed offset is kept whole: "(UTC+01:00) Amsterdam" gives
  // "Amsterdam", but "(UTC+1) X" is returned unchanged.
  if (!s.starts_with("(UTC")) return s;
  const std::size_t close = s.find(')');
  if (close == std::string_view::npos) return s;
  // The text between "(UTC" and ")": either empty or exactly a sign, two digits, a colon and two
  // digits.
  const std::string_view offset = s.substr(4, close - 4);
  const bool ok = offset.empty() || (offset.size() == 6 && (offset[0] == '+' || offset[0] == '-') &&
                                     IsDigit(offset[1]) && IsDigit(offset[2]) && offset[3] == ':' &&
                                     IsDigit(offset[4]) && IsDigit(offset[5]));
  return ok ? TrimBlanks(s.substr(close + 1)) : s;
}

// Goes through unsigned char because tolower is undefined for negative values, which UTF-8 bytes
// are where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Compares byte by byte after tolower. An empty part is found in any non-empty text, but not in
// empty text.
bool ContainsFolded(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [](char a, char b) { return Lower(a) == Lower(b); }) != text.end();
}

// The first matching position, or -1 when the item is absent.
int IndexOf(const std::vector<std::string>& items, const std::string& item) {
  const auto it = std::find(items.begin(), items.end(), item);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

// "(UTC+01:00) Amsterdam, Berlin, Bern" gives "Amsterdam". If nothing is left before the first
// stop, the whole trimmed display is used.
std::string CityOfZone(const std::string& display) {
  const std::string_view places = WithoutOffset(display);
  // The first place ends at a comma or at the region in brackets after it, in
  // the names of either script ("，" and "（" are the full-width ones).
  std::size_t end = places.size();
  for (const std::string_view stop : {",", "(", "\xEF\xBC\x8C", "\xEF\xBC\x88"}) {
    // A stop that is absent gives npos, the largest size, so min ignores it.
    end = std::min(end, places.find(stop));
  }
  const std::string_view city = TrimBlanks(places.substr(0, end));
  return std::string(city.empty() ? TrimBlanks(display) : city);
}

bool ZoneMatches(const TimeZoneName& zone, const std::string& search) {
  return ContainsFolded(zone.display, search) || ContainsFolded(zone.key, search);
}

TFormAddClock::TFormAddClock(const Shared& shared, const Ports& ports)
    : shared_(shared), p_(ports) {}

// Null when no row is selected; otherwise the row is mapped through shown_ to its zone in all_.
const TimeZoneName* TFormAddClock::SelectedZone() const {
  if (Zones.ItemIndex < 0 || Zones.ItemIndex >= static_cast<int>(shown_.size())) return nullptr;
  return &all_[shown_[static_cast<std::size_t>(Zones.ItemIndex)]];
}

void TFormAddClock::Show(const std::optional<ZoneClockChoice>& initial) {
  Caption = initial ? kChangeZoneCaption : kAddClockCaption;
  Result.reset();
  all_ = p_.zones.List();
  Search.clear();
  Filter();
  Zones.ItemIndex = -1;
  Label.clear();
  // Cleared before any zone is selected, so the zone's city fills the label.
  own_label_ = false;
  Skins.Items = ListSkins(p_.folders, shared_.AppDir);
  // The clock's own skin, else the main clock's, else the first there is.
  Skins.ItemIndex = initial ? IndexOf(Skins.Items, initial->skin) : -1;
  if (Skins.ItemIndex < 0) Skins.ItemIndex = IndexOf(Skins.Items, shared_.SkinName);
  if (Skins.ItemIndex < 0 && !Skins.Items.empty()) Skins.ItemIndex = 0;
  if (initial) {
    const auto zone = std::find_if(all_.begin(), all_.end(),
                                   [&](const TimeZoneName& z) { return z.key == initial->zone; });
    // The search was just cleared, so each zone with a non-empty name or key is shown, and the
    // zone's index in all_ is used as its row.
    if (zone != all_.end()) SelectZone(static_cast<int>(zone - all_.begin()));
    // A label that is only the zone's city follows the zone, as one never typed.
    if (!initial->label.empty()) {
      SetLabel(initial->label);
      // A label kept for a zone that was not found counts as the user's own.
      own_label_ = !SelectedZone() || Label != CityOfZone(SelectedZone()->display);
    }
  }
  Visible = true;
}

void TFormAddClock::Filter() {
  Zones.Items.clear();
  shown_.clear();
  for (std::size_t i = 0; i < all_.size(); ++i) {
    if (!ZoneMatches(all_[i], Search)) continue;
    shown_.push_back(i);
    Zones.Items.push_back(all_[i].display);
  }
  Zones.ItemIndex = -1;
}

void TFormAddClock::TypeSearch(const std::string& text) {
  // Returns early on unchanged text, so the current selection survives.
  if (text == Search) return;
  Search = text;
  // Filter clears the selection. When nothing matches, the SelectZone(0) below does nothing, and
  // OK then does nothing.
  Filter();
  // So that typing a few letters and Enter takes the zone they found.
  SelectZone(0);
}

void TFormAddClock::SelectZone(int index) {
  // Reselecting the current row returns early, so it never overwrites the label.
  if (index < 0 || index >= static_cast<int>(shown_.size()) || index == Zones.ItemIndex) return;
  Zones.ItemIndex = index;
  if (!own_label_) SetLabel(CityOfZone(SelectedZone()->display));
}

void TFormAddClock::TypeLabel(const std::string& text) {
  if (text == Label) return;
  SetLabel(text);
  // Clearing the label hands it back to the zone, so the next zone chosen fills it again.
  own_label_ = !Label.empty();
}

void TFormAddClock::SetLabel(const std::string& text) {
  // Both typed and zone-filled labels are cut to the length Utf8PrefixBytes gives for
  // kMaxClockLabel.
  Label = text.substr(0, Utf8PrefixBytes(text, kMaxClockLabel));
}

void TFormAddClock::SelectSkin(int index) {
  if (index < 0 || index >= static_cast<int>(Skins.Items.size())) return;
  Skins.ItemIndex = index;
}

void TFormAddClock::ClickOK() {
  const TimeZoneName* zone = SelectedZone();
  // Without a zone, OK does nothing and the form stays open.
  if (!zone) return;
  // A negative index here means the skins folder listed nothing, since Show selects the first skin
  // whenever there is one.
  const std::string skin =
      Skins.ItemIndex < 0 ? std::string() : Skins.Items[static_cast<std::size_t>(Skins.ItemIndex)];
  Result = ZoneClockChoice{zone->key, Label, skin};
  Visible = false;
}

// Result stays empty, as Show left it.
void TFormAddClock::ClickCancel() { Visible = false; }

}  // namespace zentick
