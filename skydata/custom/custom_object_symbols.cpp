/*
 * Holds the shapes of the custom objects' pixel symbols as constant lists of offsets and hands
 * them out by symbol number. The returned span refers to static data, so callers may keep it.
 */
#include "skydata/custom/custom_object_symbols.h"

#include <array>

namespace {

constexpr CustomSymbolPixel kOpenClusterSymbol[] = {{0, 0}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}};
constexpr CustomSymbolPixel kRingSymbol[] = {{0, -4}, {3, -3}, {4, 0}, {3, 3}, {0, 4}, {-3, 3}, {-4, 0}, {-3, -3}};
constexpr CustomSymbolPixel kCentredRingSymbol[] = {{0, 0},  {1, 1}, {1, 0}, {0, 1},  {0, -3},  {3, -2},
                                                    {4, 1},  {3, 4}, {0, 5}, {-3, 4}, {-4, 1}, {-3, -2}};
constexpr CustomSymbolPixel kSmallCrossSymbol[] = {{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};
constexpr CustomSymbolPixel kKnotSymbol[] = {{-1, 0}, {-1, 1}, {0, 2},  {1, 2},  {2, 1}, {2, 0},
                                             {1, -1}, {0, -1}, {0, -3}, {-3, 0}, {1, 4}, {4, -1}};
constexpr CustomSymbolPixel kArcSymbol[] = {{0, -1}, {-1, -1}, {-2, -2}, {-1, -3}, {0, -3}, {1, -2}};
constexpr CustomSymbolPixel kLargeCrossSymbol[] = {{0, 0},  {-2, 0}, {2, 0},  {0, -2}, {0, 2},
                                                   {-4, 0}, {4, 0},  {0, -4}, {0, 4}};
constexpr CustomSymbolPixel kDotSymbol[] = {{0, 0}};

// The position in this array is the symbol number, so the order decides which shape an object
// gets.
constexpr std::array<std::span<const CustomSymbolPixel>, kCustomPixelSymbolCount> kCustomSymbols = {
    kOpenClusterSymbol, kRingSymbol, kCentredRingSymbol, kSmallCrossSymbol,
    kKnotSymbol,        kArcSymbol,  kLargeCrossSymbol,  kDotSymbol,
};

} // namespace

std::span<const CustomSymbolPixel> CustomSymbolPixels(std::int32_t symbol)
{
    // The mask maps any number into the table: 10 gives entry 2 and -1 gives entry 7. It works
    // only while the count is a power of two.
    return kCustomSymbols[static_cast<std::size_t>(symbol & (kCustomPixelSymbolCount - 1))];
}
