#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <cstdlib>
#include <map>

// Whether a pixel lies within a few units of the colour (16-bit components).
inline bool PaletteNear(QRgb pixel, std::uint16_t red, std::uint16_t green, std::uint16_t blue)
{
    const auto close = [](int eight, std::uint16_t sixteen) { return std::abs(eight - (sixteen >> 8)) <= 6; };
    return close(qRed(pixel), red) && close(qGreen(pixel), green) && close(qBlue(pixel), blue);
}

// How many pixels of the rectangle differ clearly from its most common
// colour: the ink of text on a panel.
inline int PaletteInkPixels(const QImage& image, const QRect& rect)
{
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++counts[image.pixel(x, y) & 0xFFFFFF];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            background = colour;
            most = count;
        }
    }
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int difference = std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background)) +
                                   std::abs(qBlue(pixel) - qBlue(background));
            ink += difference > 0x60 ? 1 : 0;
        }
    }
    return ink;
}
