/*
 * Orders two counted texts by locale, by raw byte value or by locale after upper-casing, and
 * offers a locale form for longer texts. The locale forms end in platform::Compare1252, which
 * takes pointers with lengths, so the texts need no terminator. The byte form stands apart and
 * works through memcmp.
 */
#include <algorithm>
#include <cstring>

#include "framework/core/pascal_string.h"
#include "platform/text_encoding.h"

int PascalStringCompareLocale(const unsigned char* textA, const unsigned char* textB,
                              std::uint8_t lengthA, std::uint8_t lengthB)
{
    return platform::Compare1252(textA, lengthA, textB, lengthB);
}

int PascalStringCompareBytes(const unsigned char* textA, const unsigned char* textB,
                             std::uint8_t lengthA, std::uint8_t lengthB)
{
    const std::size_t common = std::min(lengthA, lengthB);
    // With an empty text memcmp is skipped; "" against "A" then falls through to the length test
    // and gives -1.
    const int prefix = common == 0 ? 0 : std::memcmp(textA, textB, common);
    if (prefix != 0) {
        return prefix < 0 ? -1 : 1;
    }
    if (lengthA == lengthB) {
        return 0;
    }
    return lengthA < lengthB ? -1 : 1;
}

int PascalStringCompareNoCase(const unsigned char* textA, const unsigned char* textB,
                              std::uint8_t lengthA, std::uint8_t lengthB)
{
    // The inputs are const, so ToUpper works on copies, and an 8-bit length always fits their 255
    // characters.
    LPascalString255 upperA(textA, lengthA);
    LPascalString255 upperB(textB, lengthB);
    upperA.ToUpper();
    upperB.ToUpper();
    return PascalStringCompareLocale(upperA.TextPtr(), upperB.TextPtr(), upperA.Length(), upperB.Length());
}

int CompareTextLocale(const void* textA, std::int32_t lengthA, const void* textB, std::int32_t lengthB)
{
    // A null text becomes this buffer with size 0, whatever length came with it.
    static const unsigned char kEmpty[1] = {0};
    const auto* bytesA = textA == nullptr ? kEmpty : static_cast<const unsigned char*>(textA);
    const auto* bytesB = textB == nullptr ? kEmpty : static_cast<const unsigned char*>(textB);
    const auto sizeA = textA == nullptr ? 0 : static_cast<std::size_t>(std::max<std::int32_t>(lengthA, 0));
    const auto sizeB = textB == nullptr ? 0 : static_cast<std::size_t>(std::max<std::int32_t>(lengthB, 0));
    return platform::Compare1252(bytesA, sizeA, bytesB, sizeB);
}
