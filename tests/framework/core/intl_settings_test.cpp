/*
 * Checks how TIntlSettings turns the raw values of a DateTimeSettings, any of which may be missing
 * or unusable, into date and time conventions. FieldsOf flattens each result into Fields, whose
 * initial values are the expected defaults, so a test names only what differs and still compares
 * everything. FullValues and FullFields are an input and its expected result and must be changed
 * together. The table of unusable values spoils one input at a time and resets the matching part
 * of that expectation. The last tests take their values from fixed Qt locales and from a
 * TIntlSettings built without arguments.
 */
#include "framework/core/intl_settings.h"

#include "platform/date_time_settings.h"
#include "platform/qt/date_time_settings_qt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::DateTimeSettings;
using platform::SettingValue;

// Every field of the settings, for comparing whole results.
struct Fields {
    std::string am = "AM";
    std::string pm = "PM";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    int clockCycle = 255;
    // Plain numbers here and in FullFields pin the values of the order constants: dd.MM.yyyy has
    // to give 1 in one test and kDayMonthYear in another.
    int dateOrder = 0;
    bool dayZero = false;
    bool monthZero = false;
    bool hourZero = false;
    bool minuteZero = true;
    bool secondZero = true;

    // The defaulted comparison takes in each member, including ones added later. A new member must
    // also be copied in FieldsOf, or it would keep its default on both sides and always compare
    // equal.
    friend bool operator==(const Fields&, const Fields&) = default;
};

// The texts are copied into std::string, so the result stays valid after the temporary settings
// object that most callers pass is gone.
Fields FieldsOf(const TIntlSettings& settings)
{
    Fields fields;
    fields.am = std::string(settings.amText.Text());
    fields.pm = std::string(settings.pmText.Text());
    fields.dateSeparator = std::string(settings.dateSeparator.Text());
    fields.timeSeparator = std::string(settings.timeSeparator.Text());
    fields.clockCycle = settings.clockCycle;
    fields.dateOrder = settings.dateOrder;
    fields.dayZero = settings.dayLeadingZero;
    fields.monthZero = settings.monthLeadingZero;
    fields.hourZero = settings.hourLeadingZero;
    fields.minuteZero = settings.minuteLeadingZero;
    fields.secondZero = settings.secondLeadingZero;
    return fields;
}

// GoogleTest finds this function through the namespace of Fields and calls it when a comparison
// fails, so it must stay beside the struct. The five flags print without gaps in the order day,
// month, hour, minute, second; the defaults show as 00011.
void PrintTo(const Fields& f, std::ostream* out)
{
    *out << '{' << f.am << ',' << f.pm << ",'" << f.dateSeparator << "','" << f.timeSeparator << "',cycle "
         << f.clockCycle << ",order " << f.dateOrder << ",zeros " << f.dayZero << f.monthZero << f.hourZero
         << f.minuteZero << f.secondZero << '}';
}

// Values such as a user might have, each different from the defaults.
DateTimeSettings FullValues()
{
    DateTimeSettings values;
    values.shortDateFormat = std::string("dd.MM.yyyy");
    values.dateSeparator = std::string(".");
    values.timeSeparator = std::string("h");
    // The u suffix selects the std::uint32_t alternative of SettingValue, by which the test of
    // unusable values tells numbers from texts.
    values.clockStyle = 1u;
    values.hourLeadingZero = 1u;
    values.amText = std::string("vorm.");
    values.pmText = std::string("nachm.");
    return values;
}

// What FullValues must give. Its short date alone accounts for three fields: the day comes first,
// hence order 1, and the doubled d and M set two leading zeros. Minute and second zeros keep their
// initial true.
Fields FullFields()
{
    Fields fields;
    fields.am = "vorm.";
    fields.pm = "nachm.";
    fields.dateSeparator = ".";
    fields.timeSeparator = "h";
    fields.clockCycle = 0;
    fields.dateOrder = 1;
    fields.dayZero = true;
    fields.monthZero = true;
    fields.hourZero = true;
    return fields;
}

TEST(IntlSettings, DefaultsWhenNothingIsSet)
{
    EXPECT_EQ(FieldsOf(TIntlSettings(DateTimeSettings{})), Fields{});
}

TEST(IntlSettings, EveryValueTaken)
{
    EXPECT_EQ(FieldsOf(TIntlSettings(FullValues())), FullFields());
}

// Each value in turn missing, empty, of the wrong kind or too long for the
// reading buffer leaves its default while every other value is taken.
TEST(IntlSettings, UnusableValuesLeaveTheDefaults)
{
    // Ties one input, reached through a pointer to member, to a function that puts the results fed
    // by it back to their defaults.
    struct Slot {
        const char* name;
        SettingValue DateTimeSettings::*value;
        void (*restore)(Fields&);
    };
    const Slot entries[] = {
        {"sShortDate", &DateTimeSettings::shortDateFormat,
         [](Fields& f) {
             // The short date feeds three results, so all three fall back. The date separator is a
             // value of its own and stays a full stop.
             f.dateOrder = 0;
             f.dayZero = false;
             f.monthZero = false;
         }},
        {"sDate", &DateTimeSettings::dateSeparator, [](Fields& f) { f.dateSeparator = "/"; }},
        {"sTime", &DateTimeSettings::timeSeparator, [](Fields& f) { f.timeSeparator = ":"; }},
        {"iTime", &DateTimeSettings::clockStyle, [](Fields& f) { f.clockCycle = 255; }},
        {"iTLZero", &DateTimeSettings::hourLeadingZero, [](Fields& f) { f.hourZero = false; }},
        {"s1159", &DateTimeSettings::amText, [](Fields& f) { f.am = "AM"; }},
        {"s2359", &DateTimeSettings::pmText, [](Fields& f) { f.pm = "PM"; }},
    };
    for (const Slot& slot : entries) {
        Fields expected = FullFields();
        slot.restore(expected);
        const bool isNumber = std::holds_alternative<std::uint32_t>(FullValues().*slot.value);
        // The second entry is the wrong kind for the slot: a text for a number, a number for a
        // text. The last is 255 characters, one more than the longest text that is accepted.
        const SettingValue unusable[] = {
            std::monostate{},
            isNumber ? SettingValue(std::string("1")) : SettingValue(std::uint32_t{1}),
            std::string(),
            std::string(255, 'x'),
        };
        for (std::size_t kind = 0; kind < std::size(unusable); ++kind) {
            if (isNumber && kind >= 2) {
                continue;   // numbers are never empty or long
            }
            // Built afresh for each case, so that exactly one value is unusable at a time.
            DateTimeSettings values = FullValues();
            values.*slot.value = unusable[kind];
            EXPECT_EQ(FieldsOf(TIntlSettings(values)), expected) << slot.name << " case " << kind;
        }
    }
}

TEST(IntlSettings, TextsUpTo254CharactersAreTaken)
{
    DateTimeSettings values;
    values.amText = std::string(254, 'a');
    // With the 255-character case above, this fixes the limit on both sides.
    EXPECT_EQ(TIntlSettings(values).amText.Length(), 254);
}

TEST(IntlSettings, ClockAndHourValues)
{
    // Only clock style 1 changes the cycle; 0, 2 and 0xFFFFFFFF all give 255. The hour flag is
    // looser, and any nonzero number such as 7 turns it on.
    const struct {
        std::uint32_t clockStyle;
        std::uint32_t hourZero;
        int clockCycle;
        bool hourLeadingZero;
    } cases[] = {
        {1, 1, 0, true},
        {0, 0, 255, false},
        {2, 7, 255, true},
        {0xFFFFFFFF, 0, 255, false},
    };
    for (const auto& c : cases) {
        DateTimeSettings values;
        values.clockStyle = c.clockStyle;
        values.hourLeadingZero = c.hourZero;
        const TIntlSettings settings(values);
        EXPECT_EQ(settings.clockCycle, c.clockCycle) << c.clockStyle;
        EXPECT_EQ(settings.hourLeadingZero, c.hourLeadingZero) << c.hourZero;
        EXPECT_TRUE(settings.minuteLeadingZero);
        EXPECT_TRUE(settings.secondLeadingZero);
    }
}

TEST(IntlSettings, DateOrderAndLeadingZerosFromTheShortDate)
{
    // The first two different kinds of letter decide the order and the third follows: yyyy-MM-dd
    // gives year, month, then day. An unknown letter in either place, such as g or x, leaves the
    // default. Zeros are judged separately by a doubled d or M, so gg yyyy/MM/dd has both zeros
    // but the default order.
    const struct {
        const char* format;
        int order;
        bool dayZero;
        bool monthZero;
    } cases[] = {
        {"M/d/yyyy", TIntlSettings::kMonthDayYear, false, false},
        {"dd.MM.yyyy", TIntlSettings::kDayMonthYear, true, true},
        {"yyyy-MM-dd", TIntlSettings::kYearMonthDay, true, true},
        {"MM/yy/dd", TIntlSettings::kMonthYearDay, true, true},
        {"d/yy/M", TIntlSettings::kDayYearMonth, false, false},
        {"yy.d.M", TIntlSettings::kYearDayMonth, false, false},
        {"DD.mm.YY", TIntlSettings::kDayMonthYear, false, false},   // order ignores case, zeros do not
        {"ddd, MMMM d", TIntlSettings::kDayMonthYear, true, true},
        {"gg yyyy/MM/dd", TIntlSettings::kMonthDayYear, true, true},  // first letter of no kind
        {"dddd", TIntlSettings::kMonthDayYear, true, false},           // no second kind
        {"d/x/M", TIntlSettings::kMonthDayYear, false, false},
        {"12.34", TIntlSettings::kMonthDayYear, false, false},
    };
    for (const auto& c : cases) {
        DateTimeSettings values;
        values.shortDateFormat = std::string(c.format);
        const TIntlSettings settings(values);
        EXPECT_EQ(settings.dateOrder, c.order) << c.format;
        EXPECT_EQ(settings.dayLeadingZero, c.dayZero) << c.format;
        EXPECT_EQ(settings.monthLeadingZero, c.monthZero) << c.format;
        // The separator is not taken from the format: dd.MM.yyyy alone still leaves a slash.
        EXPECT_EQ(std::string(settings.dateSeparator.Text()), "/") << c.format;
    }
}

TEST(IntlSettings, FromLocales)
{
    Fields unitedStates;
    unitedStates.dateOrder = TIntlSettings::kMonthDayYear;
    EXPECT_EQ(FieldsOf(TIntlSettings(platform::DateTimeSettingsFromLocale(QLocale(QLocale::English, QLocale::UnitedStates)))),
              unitedStates);

    // Six fields are set for Germany, while the AM and PM texts and the time separator are
    // expected to match the defaults. The expectation rests on Qt's own locale data.
    Fields germany;
    germany.dateOrder = TIntlSettings::kDayMonthYear;
    germany.dayZero = true;
    germany.monthZero = true;
    germany.dateSeparator = ".";
    germany.clockCycle = TIntlSettings::kClockCycle24Hour;
    germany.hourZero = true;
    EXPECT_EQ(FieldsOf(TIntlSettings(platform::DateTimeSettingsFromLocale(QLocale(QLocale::German, QLocale::Germany)))),
              germany);
}

TEST(IntlSettings, UserLocaleGivesACompleteSetting)
{
    // The outcome may differ from machine to machine, so only conditions that hold for any
    // complete setting are checked.
    const TIntlSettings settings;
    EXPECT_GT(settings.dateSeparator.Length(), 0);
    EXPECT_GT(settings.timeSeparator.Length(), 0);
    EXPECT_TRUE(settings.clockCycle == TIntlSettings::kClockCycle24Hour ||
                settings.clockCycle == TIntlSettings::kClockCycle12Hour);
    // This bound relies on kYearDayMonth being the highest of the order constants.
    EXPECT_LE(settings.dateOrder, TIntlSettings::kYearDayMonth);
}

} // namespace
