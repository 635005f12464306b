// The add-a-clock dialog's model: the zone search, the label taken from the
// zone's city unless the user wrote one, the skins, and what OK and Cancel give.
#include "settings/add_clock_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fakes.h"
#include "fakes/settings_fakes.h"

namespace zentick {
namespace {

// The system's zones as a list; the dialog never asks for a time.
class ListedZones : public TimeZones {
 public:
  std::vector<TimeZoneName> List() override { return zones; }
  std::optional<DateTime> LocalTime(const std::string&, const DateTime&) override {
    ADD_FAILURE() << "the dialog asked for a zone's time";
    return std::nullopt;
  }
  std::vector<TimeZoneName> zones{
      {"Dateline Standard Time", "(UTC-12:00) International Date Line West"},
      {"Pacific Standard Time (Mexico)", "(UTC-08:00) Baja California"},
      {"Pacific Standard Time", "(UTC-08:00) Pacific Time (US & Canada)"},
      {"Mountain Standard Time", "(UTC-07:00) Mountain Time (US & Canada)"},
      {"UTC", "(UTC) Coordinated Universal Time"},
      {"W. Europe Standard Time", "(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"},
      {"China Standard Time", "(UTC+08:00) Beijing, Chongqing, Hong Kong, Urumqi"},
      {"West Pacific Standard Time", "(UTC+10:00) Guam, Port Moresby"},
  };
};

const std::string kApp = "C:\\Zentick\\";

class AddClockFormTest : public ::testing::Test {
 protected:
  AddClockFormTest() {
    folders.folders[kApp + "Skins\\"] = {{"Default.png"}, {"Default@1.5x.png"}, {"Default@2x.png"},
                                         {"Blue.png"},    {"Blue@2x.png"},      {"Old.png", true}};
    shared.SkinName = "Blue.png";
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> keys;
    for (const std::string& display : form.Zones.Items) {
      for (const TimeZoneName& z : zones.zones) {
        if (z.display == display) keys.push_back(z.key);
      }
    }
    return keys;
  }
  std::string Selected() const { return form.SelectedZone() ? form.SelectedZone()->key : "none"; }
  int Row(const std::string& key) const {
    const std::vector<std::string> keys = Shown();
    return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
  }

  fakes::MemoryFileSystem fs;
  fakes::Latin1Codec ansi;
  SettingsFile settings{fs, ansi, kApp + "Zentick.ini"};
  Shared shared{kApp, settings};
  ListedZones zones;
  fakes::FakeFolders folders;
  TFormAddClock form{shared, {zones, folders}};
};

TEST(CityOfZone, TheFirstPlaceOfTheDisplayName) {
  const struct {
    const char* display;
    const char* city;
  } cases[] = {
      {"(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna", "Amsterdam"},
      {"(UTC-08:00) Pacific Time (US & Canada)", "Pacific Time"},
      {"(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi", "Chennai"},
      {"(UTC+00:00) Dublin, Edinburgh, Lisbon, London", "Dublin"},
      {"(UTC) Coordinated Universal Time", "Coordinated Universal Time"},
      {"(UTC+13:00) Coordinated Universal Time+13", "Coordinated Universal Time+13"},
      {"(UTC-12:00) International Date Line West", "International Date Line West"},
      {"(UTC-03:00) City of Buenos Aires", "City of Buenos Aires"},
      {"(UTC+08:00) 北京，重庆，香港特别行政区，乌鲁木齐", "北京"},
      {"(UTC-08:00) 太平洋时间(美国和加拿大)", "太平洋时间"},
      {"Pacific Standard Time", "Pacific Standard Time"},  // no offset before it
  };
  for (const auto& c : cases) EXPECT_EQ(CityOfZone(c.display), c.city) << c.display;
}

TEST_F(AddClockFormTest, OpensWithEveryZoneNoneChosenAndTheMainClocksSkin) {
  form.Show();
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.Caption, "添加时区时钟");
  ASSERT_EQ(form.Zones.Items.size(), zones.zones.size());
  EXPECT_EQ(form.Zones.Items[2], "(UTC-08:00) Pacific Time (US & Canada)");
  EXPECT_EQ(Selected(), "none");
  EXPECT_FALSE(form.OkEnabled());
  EXPECT_EQ(form.Label, "");
  // The masters of a skin and a folder named like a skin are no skins to choose.
  EXPECT_EQ(form.Skins.Items, (std::vector<std::string>{"Default.png", "Blue.png"}));
  EXPECT_EQ(form.Skins.ItemIndex, 1);
}

// Each step of typing filters the whole list again, in the system's order, by
// display name or key in any case, and selects the first zone found.
TEST_F(AddClockFormTest, TypingFiltersByNameOrKeyAndSelectsTheFirstFound) {
  form.Show();
  const struct {
    const char* search;
    std::vector<std::string> shown;
  } steps[] = {
      {"p",
       {"Pacific Standard Time (Mexico)", "Pacific Standard Time", "W. Europe Standard Time",
        "West Pacific Standard Time"}},
      {"pA",
       {"Pacific Standard Time (Mexico)", "Pacific Standard Time", "West Pacific Standard Time"}},
      {"pac",
       {"Pacific Standard Time (Mexico)", "Pacific Standard Time", "West Pacific Standard Time"}},
      {"PACIFIC TIME", {"Pacific Standard Time"}},
      {"pacx", {}},
      {"europe", {"W. Europe Standard Time"}},  // in the key only
      {"Hong Kong", {"China Standard Time"}},   // in the display name only
      {"",
       {"Dateline Standard Time", "Pacific Standard Time (Mexico)", "Pacific Standard Time",
        "Mountain Standard Time", "UTC", "W. Europe Standard Time", "China Standard Time",
        "West Pacific Standard Time"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.search);
    form.TypeSearch(step.search);
    EXPECT_EQ(form.Search, step.search);
    EXPECT_EQ(Shown(), step.shown);
    EXPECT_EQ(Selected(), step.shown.empty() ? "none" : step.shown.front());
    EXPECT_EQ(form.OkEnabled(), !step.shown.empty());
  }
}

TEST_F(AddClockFormTest, TheLabelIsTheCityUntilTheUserWritesTheirOwn) {
  form.Show();
  form.TypeSearch("pacific time");
  EXPECT_EQ(form.Label, "Pacific Time");
  form.TypeSearch("");
  form.SelectZone(Row("W. Europe Standard Time"));
  EXPECT_EQ(form.Label, "Amsterdam");

  form.TypeLabel("Grandma");
  form.SelectZone(Row("China Standard Time"));
  form.TypeSearch("guam");
  EXPECT_EQ(Selected(), "West Pacific Standard Time");
  EXPECT_EQ(form.Label, "Grandma");

  // Emptied, it is the zone's city again at the next choice.
  form.TypeLabel("");
  form.TypeSearch("");
  form.SelectZone(Row("China Standard Time"));
  EXPECT_EQ(form.Label, "Beijing");
}

TEST_F(AddClockFormTest, TheLabelKeepsItsFirst64Characters) {
  form.Show();
  std::string typed;
  for (int i = 0; i < 70; ++i) typed += "钟";
  form.TypeLabel(typed);
  EXPECT_EQ(form.Label, typed.substr(0, 64 * 3));  // whole characters, three bytes each
  zones.zones[0].display = "(UTC-12:00) " + std::string(80, 'x');
  form.Show();
  form.SelectZone(0);
  EXPECT_EQ(form.Label, std::string(64, 'x'));
}

TEST_F(AddClockFormTest, OkGivesTheZoneLabelAndSkinAndOnlyWithAZone) {
  form.Show();
  form.TypeSearch("zzz");
  form.KeyEnter();
  EXPECT_TRUE(form.Visible);  // nothing to add yet
  EXPECT_FALSE(form.Result);

  form.TypeSearch("berlin");
  form.TypeLabel("Office");
  form.SelectSkin(0);
  form.KeyEnter();
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(form.Result, (ZoneClockChoice{"W. Europe Standard Time", "Office", "Default.png"}));
}

TEST_F(AddClockFormTest, CancelEscapeAndTheCloseBoxGiveNothing) {
  for (void (TFormAddClock::*close)() :
       {&TFormAddClock::ClickCancel, &TFormAddClock::KeyEscape, &TFormAddClock::CloseBox}) {
    form.Show();
    form.TypeSearch("pac");
    (form.*close)();
    EXPECT_FALSE(form.Visible);
    EXPECT_FALSE(form.Result);
  }
  // A choice made at an earlier opening is not given again.
  form.Show();
  form.TypeSearch("utc");
  form.ClickOK();
  ASSERT_TRUE(form.Result);
  form.Show();
  EXPECT_FALSE(form.Result);
}

// Opened to change a clock, it shows that clock's choice; a label that is the
// zone's city follows the zone, one of the user's own stays.
TEST_F(AddClockFormTest, OpenedFilledShowsTheClocksChoice) {
  const struct {
    ZoneClockChoice clock;
    std::string selected, label, skin, label_after_another_zone;
  } cases[] = {
      {{"China Standard Time", "Home", "Default.png"},
       "China Standard Time",
       "Home",
       "Default.png",
       "Home"},
      {{"China Standard Time", "Beijing", "Blue.png"},
       "China Standard Time",
       "Beijing",
       "Blue.png",
       "Guam"},
      {{"China Standard Time", "", "Blue.png"},
       "China Standard Time",
       "Beijing",
       "Blue.png",
       "Guam"},
      // The system no longer knows the zone, the skin has gone: nothing chosen for them.
      {{"Lost Standard Time", "Home", "Gone.png"}, "none", "Home", "Blue.png", "Home"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock.zone + " " + c.clock.label + " " + c.clock.skin);
    form.Show(c.clock);
    EXPECT_EQ(form.Caption, "更改时区");
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(form.Label, c.label);
    ASSERT_GE(form.Skins.ItemIndex, 0);
    EXPECT_EQ(form.Skins.Items[static_cast<std::size_t>(form.Skins.ItemIndex)], c.skin);
    form.ClickOK();
    if (c.selected != "none") {
      EXPECT_EQ(form.Result, (ZoneClockChoice{c.selected, c.label, c.skin}));
    } else {
      EXPECT_FALSE(form.Result);
    }
    form.Show(c.clock);
    form.SelectZone(Row("West Pacific Standard Time"));
    EXPECT_EQ(form.Label, c.label_after_another_zone);
  }
}

}  // namespace
}  // namespace zentick
