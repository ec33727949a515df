#include "platform/group_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "platform/qt/bitmap_qt.h"
#include "platform/qt/drawing_internal.h"
#include "platform/fonts.h"
#include "platform/qt/fonts_qt.h"

namespace platform {

namespace {

// The title's distance from the frame's left edge, and its padding on the
// background colour on either side.
constexpr int kTitleIndent = 8;
constexpr int kTitlePadding = 2;

// The frame keeps this many pixels of the style's edge; inside them the
// overlay is cleared, so that the style's own fill never covers panes.
constexpr int kEdgeWidth = 2;

// Styles inset their group-box frame by margins of their own (room for a
// title, shadows). The rectangle to give the style so that the pixels it
// paints fill `wanted` exactly, found by painting once into a scratch image.
QRect StyleRectFor(QStyle& style, QStyleOptionFrame option, const QRect& wanted)
{
    QImage scratch(wanted.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    option.rect = QRect(QPoint(0, 0), wanted.size());
    {
        QPainter painter(&scratch);
        style.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, nullptr);
    }
    int top = scratch.height();
    int bottom = -1;
    int left = scratch.width();
    int right = -1;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (bottom < 0) {
        return wanted;
    }
    return wanted.adjusted(-left, -top, scratch.width() - 1 - right, scratch.height() - 1 - bottom);
}

} // namespace

void DrawGroupBox(DrawDevice& device, const DeviceRect& frame, std::string_view title, FontHandle font)
{
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    const QFont& qtFont = QtFontOf(font);
    const QFontMetrics metrics(qtFont);
    const QString text = TextForFont(font, title);
    // The overlay reaches above the frame by the title's upper half.
    const int above = text.isEmpty() ? 0 : (metrics.height() + 1) / 2;
    QImage overlay(width, height + above, QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    {
        QPainter painter(&overlay);
        const QRect box(0, above, width, height);
        // Programs that only draw into images have no widget style: they get
        // a plain frame in the palette's mid tone.
        const bool styled = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        QStyle* style = styled ? QApplication::style() : nullptr;
        QStyleOptionFrame option;
        option.palette = QGuiApplication::palette();
        option.state = QStyle::State_Enabled;
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.fontMetrics = metrics;
        if (style != nullptr) {
            option.rect = StyleRectFor(*style, option, box);
            painter.setClipRect(box);
            style->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, nullptr);
            painter.setClipping(false);
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.fillRect(box.adjusted(kEdgeWidth, kEdgeWidth, -kEdgeWidth, -kEdgeWidth), Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            painter.setPen(option.palette.color(QPalette::Mid));
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        }
        if (!text.isEmpty()) {
            const int textWidth = metrics.horizontalAdvance(text);
            const int cellWidth = std::min(textWidth + 2 * kTitlePadding, std::max(0, width - kTitleIndent));
            const QRect cell(kTitleIndent, above - metrics.height() / 2, cellWidth, metrics.height());
            const DeviceColour background = device.BackgroundColour();
            painter.fillRect(cell, QColor(RedOf(background), GreenOf(background), BlueOf(background)));
            painter.setFont(qtFont);
            painter.setPen(option.palette.color(QPalette::WindowText));
            painter.drawText(cell.adjusted(kTitlePadding, 0, -kTitlePadding, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
    device.DrawImageScaled(BitmapFromQtImage(overlay), {frame.left, frame.top - above, frame.right, frame.bottom});
}

} // namespace platform
