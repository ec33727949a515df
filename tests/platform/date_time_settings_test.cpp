/*
 * Checks the date and time settings derived from a QLocale against locales whose conventions are
 * known. A setting is a variant that may hold a text, a number or nothing, so two helpers unpack
 * it and turn the wrong alternative into a value that fails the comparison. All cases but the last
 * name their locale, which keeps them independent of the machine's own settings.
 */
#include "platform/date_time_settings.h"
#include "platform/qt/date_time_settings_qt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::DateTimeSettings;
using platform::DateTimeSettingsFromLocale;
using platform::SettingValue;

// get_if gives null for any other alternative, so a missing setting becomes a marker that is
// readable in the failure message instead of an exception.
std::string Text(const SettingValue& value)
{
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : std::string("<not a text>");
}

// The tests expect 0 or 1, so 0xDEAD makes a setting that is missing or holds a text fail the
// comparison.
std::uint32_t Number(const SettingValue& value)
{
    const auto* number = std::get_if<std::uint32_t>(&value);
    return number != nullptr ? *number : 0xDEADu;
}

TEST(DateTimeSettings, UnitedStates)
{
    const DateTimeSettings settings = DateTimeSettingsFromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::string format = Text(settings.shortDateFormat);
    // Only the order of the fields matters here: in a format such as M/d/yy, M is found at 0 and d
    // at 2.
    EXPECT_LT(format.find('M'), format.find('d')) << format;
    // A single M means that months below ten get no leading zero.
    EXPECT_EQ(format.find("MM"), std::string::npos) << format;
    EXPECT_EQ(Text(settings.dateSeparator), "/");
    EXPECT_EQ(Text(settings.timeSeparator), ":");
    // 0 is the twelve-hour clock with its AM and PM texts; the locales with a 24-hour clock below
    // expect 1.
    EXPECT_EQ(Number(settings.clockStyle), 0u);
    EXPECT_EQ(Number(settings.hourLeadingZero), 0u);
    EXPECT_EQ(Text(settings.amText), "AM");
    EXPECT_EQ(Text(settings.pmText), "PM");
}

TEST(DateTimeSettings, Germany)
{
    const DateTimeSettings settings = DateTimeSettingsFromLocale(QLocale(QLocale::German, QLocale::Germany));
    const std::string format = Text(settings.shortDateFormat);
    // Only the first six characters are compared, so the width of the year is left open.
    EXPECT_EQ(format.substr(0, 6), "dd.MM.") << format;
    EXPECT_EQ(Text(settings.dateSeparator), ".");
    EXPECT_EQ(Text(settings.timeSeparator), ":");
    EXPECT_EQ(Number(settings.clockStyle), 1u);
    EXPECT_EQ(Number(settings.hourLeadingZero), 1u);
}

// The separator is the first run of non-letters after the first date field
// and after the hour field; the hour's width decides the leading zero.
TEST(DateTimeSettings, SeparatorsAndHourWidth)
{
    // Hungarian shows that the whole run is taken, the dot together with the space after it.
    // Swedish is the one row with a two-digit hour.
    const struct {
        QLocale locale;
        const char* dateSeparator;
        const char* timeSeparator;
        std::uint32_t hourLeadingZero;
    } cases[] = {
        {QLocale(QLocale::Finnish, QLocale::Finland), ".", ".", 0},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), ". ", ":", 0},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "-", ":", 1},
    };
    for (const auto& c : cases) {
        const DateTimeSettings settings = DateTimeSettingsFromLocale(c.locale);
        EXPECT_EQ(Text(settings.dateSeparator), c.dateSeparator) << c.locale.name().toStdString();
        EXPECT_EQ(Text(settings.timeSeparator), c.timeSeparator) << c.locale.name().toStdString();
        EXPECT_EQ(Number(settings.hourLeadingZero), c.hourLeadingZero) << c.locale.name().toStdString();
        EXPECT_EQ(Number(settings.clockStyle), 1u) << c.locale.name().toStdString();
    }
}

// Texts outside Windows-1252 are missing, so the defaults stay.
TEST(DateTimeSettings, TextsOutsideWindows1252AreMissing)
{
    // The Chinese AM and PM texts have no Windows-1252 form, so both settings must hold monostate.
    const DateTimeSettings settings = DateTimeSettingsFromLocale(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(settings.amText)) << Text(settings.amText);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(settings.pmText)) << Text(settings.pmText);
}

TEST(DateTimeSettings, SystemLocaleAnswers)
{
    // The machine's locale can be anything, so the test checks that a number is held but not which
    // one.
    const DateTimeSettings settings = platform::SystemDateTimeSettings();
    EXPECT_TRUE(std::holds_alternative<std::uint32_t>(settings.clockStyle));
}

} // namespace
