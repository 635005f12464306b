// A book of alarms held in memory, for the alarms dialog's tests on the host
// and under Wine.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "alarms/alarm.h"
#include "platform/error.h"

namespace zentick::fakes {

// The book as the file would keep it, numbering a new alarm after the highest;
// `refuse` makes its next change raise that error instead.
class MemoryAlarmBook : public AlarmBook {
 public:
  std::vector<Alarm> List() override { return alarms; }
  std::vector<MissedAlarm> Missed() override { return missed; }
  int Add(const Alarm& alarm) override {
    Refuse();
    Alarm added = alarm;
    added.number = 1;
    for (const Alarm& a : alarms) added.number = std::max(added.number, a.number + 1);
    alarms.push_back(added);
    return added.number;
  }
  void Change(const Alarm& alarm) override {
    Refuse();
    *Find(alarm.number) = alarm;
  }
  void Remove(int number) override {
    Refuse();
    alarms.erase(Find(number));
  }

  std::vector<Alarm>::iterator Find(int number) {
    const auto it = std::find_if(alarms.begin(), alarms.end(),
                                 [&](const Alarm& a) { return a.number == number; });
    if (it == alarms.end()) throw Error("no alarm " + std::to_string(number));
    return it;
  }

  std::vector<Alarm> alarms;
  std::vector<MissedAlarm> missed;
  std::optional<std::string> refuse;

 private:
  void Refuse() {
    if (refuse) throw Error(*std::exchange(refuse, std::nullopt));
  }
};

}  // namespace zentick::fakes
