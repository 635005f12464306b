// The current user's start-up entries: named values, each holding a command
// the system runs when the user logs on.
#pragma once

#include <string>

namespace zentick {

class AutoRunEntries {
 public:
  enum class PutResult {
    kStored,
    kNotOpened,  // the place of the entries could not be opened or created
    kRefused,    // it opened, but the value was not written
  };
  virtual ~AutoRunEntries() = default;
  // Where the entries are kept, as the user would look for them.
  virtual std::string Place() const = 0;
  // Adds the entry, or replaces one of that name.
  virtual PutResult Put(const std::string& name, const std::string& command) = 0;
  // Removes the entry if it is there; nothing is reported either way.
  virtual void Remove(const std::string& name) = 0;
};

}  // namespace zentick
