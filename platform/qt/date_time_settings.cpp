#include "platform/date_time_settings.h"
#include "platform/qt/date_time_settings_qt.h"
#include "platform/text_encoding.h"

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// A format string split into fields (runs of one unquoted ASCII letter) and
// the literal text between them, quotes resolved.
struct FormatPiece {
    char16_t fieldLetter = 0;   // 0 for literal text
    int fieldWidth = 0;
    QString literal;
};

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

void AppendLiteral(std::vector<FormatPiece>& pieces, QChar c)
{
    if (pieces.empty() || pieces.back().fieldLetter != 0) {
        pieces.push_back(FormatPiece{});
    }
    pieces.back().literal += c;
}

std::vector<FormatPiece> SplitFormat(const QString& format)
{
    std::vector<FormatPiece> pieces;
    const qsizetype size = format.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            if (i + 1 < size && format[i + 1] == QLatin1Char('\'')) {
                AppendLiteral(pieces, c);
                i += 2;
                continue;
            }
            for (++i; i < size; ++i) {
                if (format[i] == QLatin1Char('\'')) {
                    if (i + 1 < size && format[i + 1] == QLatin1Char('\'')) {
                        AppendLiteral(pieces, format[i]);
                        ++i;
                        continue;
                    }
                    break;
                }
                AppendLiteral(pieces, format[i]);
            }
            ++i;
        } else if (IsAsciiLetter(c)) {
            qsizetype end = i;
            while (end < size && format[end] == c) {
                ++end;
            }
            pieces.push_back(FormatPiece{c.unicode(), static_cast<int>(end - i), QString()});
            i = end;
        } else {
            AppendLiteral(pieces, c);
            ++i;
        }
    }
    return pieces;
}

// The first run of non-letters in the literal text that follows the field at
// fieldIndex, up to the next field; empty when there is none.
QString SeparatorAfter(const std::vector<FormatPiece>& pieces, std::size_t fieldIndex, bool needNextField)
{
    if (fieldIndex + 1 >= pieces.size() || pieces[fieldIndex + 1].fieldLetter != 0) {
        return QString();
    }
    if (needNextField && fieldIndex + 2 >= pieces.size()) {
        return QString();
    }
    const QString& literal = pieces[fieldIndex + 1].literal;
    qsizetype start = 0;
    while (start < literal.size() && literal[start].isLetter()) {
        ++start;
    }
    qsizetype end = start;
    while (end < literal.size() && !literal[end].isLetter()) {
        ++end;
    }
    return literal.mid(start, end - start);
}

// The index of the first field whose letter is one of the given ones (any
// field when none are given).
std::optional<std::size_t> FirstField(const std::vector<FormatPiece>& pieces, std::u16string_view letters = {})
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const char16_t letter = pieces[i].fieldLetter;
        if (letter != 0 && (letters.empty() || letters.find(letter) != std::u16string_view::npos)) {
            return i;
        }
    }
    return std::nullopt;
}

// The text in Windows-1252, or missing when it holds a character outside it.
SettingValue TextSetting(const QString& text)
{
    if (text.isEmpty()) {
        return std::monostate{};
    }
    const std::u16string utf16 = text.toStdU16String();
    std::string converted = Utf16ToWin1252(utf16);
    if (Win1252ToUtf16(converted) != utf16) {
        return std::monostate{};
    }
    return converted;
}

} // namespace

DateTimeSettings DateTimeSettingsFromLocale(const QLocale& locale)
{
    DateTimeSettings settings;

    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    settings.shortDateFormat = TextSetting(dateFormat);
    const std::vector<FormatPiece> datePieces = SplitFormat(dateFormat);
    if (const auto first = FirstField(datePieces)) {
        settings.dateSeparator = TextSetting(SeparatorAfter(datePieces, *first, true));
    }

    const std::vector<FormatPiece> timePieces = SplitFormat(locale.timeFormat(QLocale::ShortFormat));
    if (const auto hour = FirstField(timePieces, u"hH")) {
        settings.timeSeparator = TextSetting(SeparatorAfter(timePieces, *hour, false));
        settings.hourLeadingZero = std::uint32_t{timePieces[*hour].fieldWidth == 2 ? 1u : 0u};
    }
    settings.clockStyle = std::uint32_t{FirstField(timePieces, u"aA") ? 0u : 1u};

    settings.amText = TextSetting(locale.amText());
    settings.pmText = TextSetting(locale.pmText());
    return settings;
}

DateTimeSettings SystemDateTimeSettings()
{
    // The program's default locale: the system's, unless the program set
    // another (as tests do to choose a clock style and a date order).
    return DateTimeSettingsFromLocale(QLocale());
}

} // namespace platform
