// The context menu as plain data, and the port that pops it up at the cursor.
#pragma once

#include <string>
#include <vector>

namespace zentick {

struct MenuItem {
  std::string name;     // the designer's name, Montop, N9, ...
  std::string caption;  // "-" for a separator
  int command = 0;      // 0 for a separator
  bool checked = false;
  bool Separator() const { return caption == "-"; }
};

struct MenuModel {
  std::vector<MenuItem> items;
};

class MenuPopper {
 public:
  virtual ~MenuPopper() = default;
  // Opens the menu at the cursor and returns the chosen item's command (0: none).
  virtual int Track(const MenuModel& menu) = 0;
};

}  // namespace zentick
