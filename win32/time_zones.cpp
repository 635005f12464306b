#include "win32/time_zones.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <iterator>
#include <tuple>
#include <utility>

#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

constexpr wchar_t kZonesKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones";
// A registry key name is at most 127 characters, and the rules' struct holds
// no more (128 with the terminator).
constexpr std::size_t kMaxKey =
    sizeof(DYNAMIC_TIME_ZONE_INFORMATION::TimeZoneKeyName) / sizeof(wchar_t) - 1;
// Enough for any 127 characters in UTF-8; longer is refused before widening.
constexpr std::size_t kMaxKeyBytes = 3 * kMaxKey;
// A few clocks, each with the rules of its year and, around New Year, the next.
constexpr std::size_t kKeptRules = 8;
// A guard against an enumeration that never ends; the system has about 140.
constexpr DWORD kMaxZones = 4096;

// The key as the system takes it, or none for what cannot name a zone: the
// key comes from a file anyone may edit.
std::optional<std::wstring> KeyName(const std::string& key) {
  if (key.empty() || key.size() > kMaxKeyBytes) return std::nullopt;
  std::wstring wide = Widen(key);
  if (wide.size() > kMaxKey) return std::nullopt;
  for (wchar_t c : wide) {
    // A backslash would reach a subkey of the zone (its "Dynamic DST").
    if (c < 0x20 || c == 0x7F || c == L'\\') return std::nullopt;
  }
  return wide;
}

std::optional<SYSTEMTIME> ToSystemTime(const DateTime& t) {
  // SYSTEMTIME's range; the conversion checks the rest of the date.
  if (t.year < 1601 || t.year > 30827 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 ||
      t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 ||
      t.millisecond < 0 || t.millisecond > 999) {
    return std::nullopt;
  }
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(t.year);
  st.wMonth = static_cast<WORD>(t.month);
  st.wDay = static_cast<WORD>(t.day);
  st.wHour = static_cast<WORD>(t.hour);
  st.wMinute = static_cast<WORD>(t.minute);
  st.wSecond = static_cast<WORD>(t.second);
  st.wMilliseconds = static_cast<WORD>(t.millisecond);
  return st;
}

DateTime FromSystemTime(const SYSTEMTIME& st) {
  return DateTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

// The zones' key names as the system enumerates them.
std::vector<std::wstring> EnumeratedKeys(EnumDynamicZones enumerate) {
  std::vector<std::wstring> keys;
  for (DWORD i = 0; i < kMaxZones; ++i) {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (enumerate(i, &zone) != ERROR_SUCCESS) break;
    keys.emplace_back(zone.TimeZoneKeyName, wcsnlen(zone.TimeZoneKeyName, kMaxKey + 1));
  }
  return keys;
}

// The subkeys of the zones' key, as systems before Windows 8 list them.
std::vector<std::wstring> RegistryKeys(HKEY zones) {
  std::vector<std::wstring> keys;
  for (DWORD i = 0; i < kMaxZones; ++i) {
    wchar_t name[256];  // the longest key name and its terminator
    DWORD length = static_cast<DWORD>(std::size(name));
    const LSTATUS status =
        RegEnumKeyExW(zones, i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status == ERROR_SUCCESS) keys.emplace_back(name, length);
  }
  return keys;
}

// The zone's "Display" value; the key itself where it has none.
std::wstring DisplayName(HKEY zones, const std::wstring& key) {
  DWORD bytes = 0;
  if (RegGetValueW(zones, key.c_str(), L"Display", RRF_RT_REG_SZ, nullptr, nullptr, &bytes) ==
          ERROR_SUCCESS &&
      bytes > sizeof(wchar_t)) {
    std::wstring display(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(zones, key.c_str(), L"Display", RRF_RT_REG_SZ, nullptr, display.data(),
                     &bytes) == ERROR_SUCCESS) {
      display.resize(wcsnlen(display.c_str(), display.size()));
      if (!display.empty()) return display;
    }
  }
  return key;
}

// The offset in minutes a display name begins with, as "(UTC+05:30) ..." or
// "(UTC) ..." ("GMT" on older systems); none where it begins otherwise.
std::optional<int> DisplayOffset(const std::string& display) {
  if (display.size() < 5 || display[0] != '(' ||
      (display.compare(1, 3, "UTC") != 0 && display.compare(1, 3, "GMT") != 0)) {
    return std::nullopt;
  }
  if (display[4] == ')') return 0;
  int hours = 0, minutes = 0;
  char sign = 0, close = 0;
  if (std::sscanf(display.c_str() + 4, "%c%2d:%2d%c", &sign, &hours, &minutes, &close) != 4 ||
      (sign != '+' && sign != '-') || close != ')') {
    return std::nullopt;
  }
  return (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
}

}  // namespace

EnumDynamicZones SystemEnumDynamicZones() {
  // advapi32 is linked, so it is loaded already; the function is missing
  // before Windows 8.
  static const EnumDynamicZones enumerate = [] {
    HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
    FARPROC proc = advapi ? GetProcAddress(advapi, "EnumDynamicTimeZoneInformation") : nullptr;
    return reinterpret_cast<EnumDynamicZones>(reinterpret_cast<void*>(proc));
  }();
  return enumerate;
}

std::vector<TimeZoneName> Win32TimeZones::List() {
  HKEY zones = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kZonesKey, 0, KEY_READ, &zones) != ERROR_SUCCESS) {
    return {};
  }
  const EnumDynamicZones enumerate = list_from_registry ? nullptr : SystemEnumDynamicZones();
  const std::vector<std::wstring> keys =
      enumerate ? EnumeratedKeys(enumerate) : RegistryKeys(zones);
  struct Entry {
    std::optional<int> offset;
    TimeZoneName name;
  };
  std::vector<Entry> entries;
  for (const std::wstring& key : keys) {
    std::string display = Narrow(DisplayName(zones, key));
    std::optional<int> offset = DisplayOffset(display);
    entries.push_back({offset, {Narrow(key), std::move(display)}});
  }
  RegCloseKey(zones);
  // Names without an offset after all the others.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::make_tuple(!a.offset, a.offset.value_or(0), std::cref(a.name.display),
                           std::cref(a.name.key)) < std::make_tuple(!b.offset, b.offset.value_or(0),
                                                                    std::cref(b.name.display),
                                                                    std::cref(b.name.key));
  });
  std::vector<TimeZoneName> list;
  list.reserve(entries.size());
  for (Entry& e : entries) list.push_back(std::move(e.name));
  return list;
}

const Win32TimeZones::Rules& Win32TimeZones::RulesFor(const std::wstring& key, int year) {
  auto kept = std::find_if(rules_.begin(), rules_.end(),
                           [&](const Rules& r) { return r.year == year && r.key == key; });
  if (kept == rules_.end()) {
    Rules rules{key, year};
    DYNAMIC_TIME_ZONE_INFORMATION dynamic{};
    std::copy(key.begin(), key.end(), dynamic.TimeZoneKeyName);
    rules.known = rules_for_year(static_cast<USHORT>(year), &dynamic, &rules.zone) != FALSE;
    if (rules_.size() == kKeptRules) rules_.pop_back();
    rules_.insert(rules_.begin(), std::move(rules));
  } else {
    std::rotate(rules_.begin(), kept, kept + 1);
  }
  return rules_.front();
}

std::optional<DateTime> Win32TimeZones::LocalTime(const std::string& key, const DateTime& utc) {
  const std::optional<std::wstring> name = KeyName(key);
  const std::optional<SYSTEMTIME> instant = ToSystemTime(utc);
  if (!name || !instant) return std::nullopt;
  // The rules of the UTC year, and where the zone's reading falls in another
  // year (New Year's Eve across the offset), that year's. Never the "Ex"
  // conversions: under Wine they abort the process.
  SYSTEMTIME local{};
  int year = utc.year;
  for (int pass = 0; pass < 2; ++pass) {
    const Rules& rules = RulesFor(*name, year);
    if (!rules.known || !SystemTimeToTzSpecificLocalTime(&rules.zone, &*instant, &local)) {
      return std::nullopt;
    }
    if (local.wYear == year) break;
    year = local.wYear;
  }
  return FromSystemTime(local);
}

}  // namespace zentick::win32
