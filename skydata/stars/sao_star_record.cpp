#include "skydata/stars/sao_star_record.h"

#include <cstdio>

#include "framework/core/pascal_string.h"
#include "platform/big_endian_reader.h"
#include "skydata/stars/star_name_fields.h"
#include "skydata/stars/star_name_table.h"
#include "skydata/stars/star_options.h"

namespace {

// STR# 10000: the labels of stars without a name entry.
constexpr std::int16_t kStarLabelTexts = 10000;
constexpr std::int16_t kNoNumberItem = 8;
constexpr std::int16_t kSAOPrefixItem = 9;

// The ordinary classes O to C of codes 10-99, and the Wolf-Rayet stars of
// codes 0-9.
constexpr char kOrdinaryClasses[] = "OBAFGKMSC";
constexpr int kLastTemperatureCode = 99;
// The two-letter classes of codes 161-172.
constexpr const char* kPeculiarClasses[] = {"Na", "Nb", "Np", "Oa", "Ob", "Oc", "Oe", "Bp", "Be", "GK", "FG", "MD"};
constexpr const char* kMiraClasses[] = {"Ma", "Mb", "Mc", "Md"};

std::uint32_t FieldAt(const std::array<std::uint8_t, SAOStarRecord::kSize>& bytes, std::size_t at,
                      std::size_t width)
{
    platform::BigEndianReader reader(bytes.data() + at, width);
    return static_cast<std::uint32_t>(reader.ReadUnsigned(width));
}

void AppendText(LPascalString& text, const char* part)
{
    text.Append(LPascalString255(part));
}

void AppendSpaced(LPascalString& text, const LPascalString& part)
{
    if (text.Length() != 0) {
        text.AppendChar(' ');
    }
    text.Append(part);
}

// The letters of the code: a class letter and the subclass digit, or two
// letters of their own; two spaces for codes without a class.
void SpectralLetters(std::uint8_t code, char letters[3])
{
    const char digit = static_cast<char>('0' + code % 10);
    const int tens = code / 10;
    letters[2] = '\0';
    auto set = [letters](char first, char second) {
        letters[0] = first;
        letters[1] = second;
    };
    if (code <= kLastTemperatureCode) {
        if (tens == 0) {
            set('W', 'R');
        } else {
            set(kOrdinaryClasses[tens - 1], digit);
        }
    } else if (code == 100) {
        set('W', 'N');
    } else if (code <= 109) {
        set('W', 'C');
    } else if (code <= 119) {
        set('P', digit);
    } else if (code <= 129) {
        set('N', digit);
    } else if (code <= 139) {
        set('R', digit);
    } else if (code <= 143) {
        set(kMiraClasses[code - 140][0], kMiraClasses[code - 140][1]);
    } else if (code <= 149) {
        set('M', digit);
    } else if (code <= 159) {
        set('P', 'e');
    } else if (code >= 161 && code <= 172) {
        set(kPeculiarClasses[code - 161][0], kPeculiarClasses[code - 161][1]);
    } else {
        set(' ', ' ');
    }
}

} // namespace

std::int16_t SAOStarRecord::Magnitude() const
{
    return static_cast<std::int16_t>(FieldAt(bytes, kMagnitudeAt, 2));
}

std::uint8_t SAOStarRecord::SpectralCode() const
{
    return bytes[kSpectralAt];
}

double SAOStarRecord::ColourIndex() const
{
    return static_cast<std::int16_t>(FieldAt(bytes, kColourIndexAt, 2)) * 0.01;
}

std::int32_t SAOStarRecord::NameOffset() const
{
    return static_cast<std::int32_t>(FieldAt(bytes, kNameOffsetAt, 4));
}

std::int32_t SAOStarRecord::SAONumber() const
{
    return static_cast<std::int32_t>(FieldAt(bytes, kSAONumberAt, 4));
}

std::uint16_t SAOStarRecord::DistanceField() const
{
    return static_cast<std::uint16_t>(FieldAt(bytes, kDistanceAt, 2));
}

double SAOStarRecord::Distance() const
{
    return DistanceField() / 10.0;
}

std::int16_t SAOStarRecord::RadialVelocity() const
{
    return static_cast<std::int16_t>(FieldAt(bytes, kRadialVelocityAt, 2));
}

std::int16_t SAOStarRecord::ProperMotionRA() const
{
    return static_cast<std::int16_t>(FieldAt(bytes, kProperMotionRAAt, 2));
}

std::int16_t SAOStarRecord::ProperMotionDec() const
{
    return static_cast<std::int16_t>(FieldAt(bytes, kProperMotionDecAt, 2));
}

bool SAOStarRecord::FormatName(LPascalString& text, const TStarOptions* options, const LPascalString& entry,
                               bool genitive) const
{
    text.Assign("", 0);
    bool bayer = false;
    const bool hasEntry = entry.Length() != 0;
    const StarNameFields fields(entry);
    LPascalString255 constellation;
    AppendConstellation(constellation, fields.constellation, genitive);
    if (options == nullptr || options->standardNames) {
        if (hasEntry) {
            if (fields.properName.Length() != 0) {
                text.Append(fields.properName);
            } else if (fields.bayer.Length() != 0) {
                text.Append(fields.bayer);
                bayer = true;
            } else {
                text.Append(fields.flamsteed);
            }
            if ((options == nullptr || options->includeConstellation) && constellation.Length() != 0) {
                AppendSpaced(text, constellation);
            }
        } else if (SAONumber() == kNoStarValue) {
            text.Append(LPascalString255(kStarLabelTexts, kNoNumberItem));
        } else {
            text.Append(LPascalString255(kStarLabelTexts, kSAOPrefixItem));
            LPascalString255 number;
            number.AssignNumber(SAONumber());
            text.Append(number);
        }
    } else if (hasEntry) {
        // Only a Bayer letter that is there leads the text: the symbol font
        // must not take the first character of another field.
        if (options->bayerLetter && fields.bayer.Length() != 0) {
            text.Append(fields.bayer);
            bayer = true;
        }
        if (options->flamsteedNumber && fields.flamsteed.Length() != 0) {
            AppendSpaced(text, fields.flamsteed);
        }
        if (options->includeConstellation && text.Length() != 0 && constellation.Length() != 0) {
            AppendSpaced(text, constellation);
        }
        if (options->properName && fields.properName.Length() != 0) {
            if (text.Length() != 0) {
                AppendText(text, " (");
                text.Append(fields.properName);
                text.AppendChar(')');
            } else {
                text.Append(fields.properName);
            }
        }
    }
    if (options != nullptr && options->showMagnitudes) {
        char magnitude[16];
        std::snprintf(magnitude, sizeof magnitude, "%.2f", Magnitude() * 0.01);
        AppendSpaced(text, LPascalString255(magnitude));
    }
    return bayer;
}

void SAOStarRecord::GetNameEntry(const TStarNameTable& names, LPascalString& text) const
{
    const std::int32_t offset = NameOffset();
    if (offset == kNoStarValue) {
        text.Assign("", 0);
        return;
    }
    names.GetName(offset, text);
}

bool SAOStarRecord::LabelName(LPascalString& text, const TStarNameTable& names, const TStarOptions* options) const
{
    LPascalString255 entry;
    GetNameEntry(names, entry);
    return FormatName(text, options, entry, false);
}

void SpectralText(std::uint8_t code, LPascalString& text)
{
    char letters[3];
    SpectralLetters(code, letters);
    text.Assign(letters, 2);
    if (code <= kLastTemperatureCode) {
        text.Append(LPascalString255(kSpectralTexts, static_cast<std::int16_t>(code / 10 + 1)));
    }
}

void SpectralKindName(std::uint8_t code, LPascalString& text)
{
    LPascalString255 spectral;
    SpectralText(code, spectral);
    if (spectral.Text() == "  ") {
        text.AssignFromResource(kSpectralTexts, kPlainStarKindItem);
        return;
    }
    LPascalString255 pattern(kSpectralTexts, kClassStarKindItem);
    text.Assign("", 0);
    for (const char c : pattern.Text()) {
        if (c == '*') {
            text.Append(spectral);
        } else {
            text.AppendChar(c);
        }
    }
}
