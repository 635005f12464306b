// The dialog that chooses a clock's time zone, label and skin.
#pragma once

#include <optional>
#include <string>

namespace zentick {

struct ZoneChoice {
  std::string zone;   // the zone's key
  std::string label;  // UTF-8, may be empty
  std::string skin;   // a file name of the skins folder
  friend bool operator==(const ZoneChoice&, const ZoneChoice&) = default;
};

class ZoneDialog {
 public:
  virtual ~ZoneDialog() = default;
  // Shown modally, filled with `initial` when one is given; none on Cancel.
  virtual std::optional<ZoneChoice> Ask(const std::optional<ZoneChoice>& initial) = 0;
};

}  // namespace zentick
