// The hands window's constant opacity, as a layered window takes it beside its
// colour key.
#pragma once

#include <cstdint>

namespace zentick {

class WindowOpacity {
 public:
  virtual ~WindowOpacity() = default;
  // 0 is invisible, 255 opaque; the colour key stays in force.
  virtual void SetOpacity(std::uint8_t alpha) = 0;
};

}  // namespace zentick
