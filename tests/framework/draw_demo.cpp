// Draws every primitive of the drawing layer into a graphics world and writes
// it as a PNG, for a person to look at: draw_demo [output.png]

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/ports/toolbox_state.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/font_cache.h"
#include "framework/drawing/polygon.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_style.h"
#include "platform/bitmap.h"
#include "platform/graphics_world.h"
#include "platform/qt/image_device_qt.h"
#include "platform/pictures.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"
#include "tests/support/demo_canvas.h"

namespace {

constexpr std::int16_t kWidth = 720;
constexpr std::int16_t kHeight = 560;
constexpr std::int16_t kIconId = 128;
// May equal the icon's id because the two resources differ in type.
constexpr std::int16_t kPictureId = 128;

using platform::ToolboxRect;

// Encodes in memory: the buffer writes into the byte array, whose contents are then copied into
// the vector. The buffer has to be open for writing before the image is saved to it.
std::vector<std::uint8_t> Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// A yellow five-pointed star on a transparent ground.
QImage StarIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the transparent ground must be filled in before
    // painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    // Ten corners 36 degrees apart alternate between tips at radius 15 and notches at radius 6.
    // The first angle is -90 degrees, and as y grows downwards that is the top: i = 0 gives (16,
    // 1).
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 15.0 : 6.0;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << QPointF(16 + radius * std::cos(angle), 16 + radius * std::sin(angle));
    }
    painter.setBrush(QColor(255, 200, 0));
    painter.setPen(QPen(QColor(160, 90, 0), 1));
    painter.drawPolygon(star);
    return image;
}

// A night-sky gradient with a horizon.
QImage Landscape()
{
    // Needs no initial fill, since the two rectangles below cover the whole image: rows 0 to 35
    // are sky and rows 36 to 49 are ground.
    QImage image(80, 50, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 36);
    sky.setColorAt(0, QColor(10, 20, 70));
    sky.setColorAt(1, QColor(120, 80, 150));
    painter.fillRect(0, 0, 80, 36, sky);
    painter.fillRect(0, 36, 80, 14, QColor(20, 60, 20));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(60, 12), 5, 5);
    return image;
}

// Puts ten bytes before the PNG, the last four being height and width with the high byte first.
// The 80 by 50 landscape ends them with 0, 50, 0, 80. The high bytes are fixed at zero, so neither
// side may exceed 255 pixels.
std::vector<std::uint8_t> PictureBytes(const QImage& image)
{
    std::vector<std::uint8_t> bytes {0, 0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(image.height()), 0,
                                     static_cast<std::uint8_t>(image.width())};
    const std::vector<std::uint8_t> png = Png(image);
    bytes.insert(bytes.end(), png.begin(), png.end());
    return bytes;
}

// The savers put the text and colour state back on return, so a caption can be drawn in the middle
// of a section. The loops in PenModes and Patterns rely on this: they set their colours once and
// still call Caption on each pass.
void Caption(std::int16_t h, std::int16_t v, const char* text)
{
    TextStateSaver textSaver;
    ColourStateSaver colourSaver;
    gDrawContext.SetFontName(gApplicationFontName);
    gDrawContext.SetTextSize(11);
    gDrawContext.SetForeColor({0x3000, 0x3000, 0x3000});
    DrawPStringAligned(h, v, LPascalString255(text), 0);
}

void PenModes()
{
    Caption(10, 20, "Lines in each pen mode over a colour band");
    gDrawContext.SetForeColor({0x2000, 0x8000, 0xE000});
    // Rectangles are given as top, left, bottom, right, whereas MoveTo and LineTo take h before v.
    // This band is 340 wide and 30 high.
    gDrawContext.PaintRect({30, 10, 60, 350});
    gDrawContext.SetForeColor({0xE000, 0x2000, 0x2000});
    const std::int16_t modes[] = {8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 8; ++i) {
        // Columns are 42 apart, so the eighth starts at 314 and its line ends near 334, still
        // within the band's right edge at 350.
        const auto h = static_cast<std::int16_t>(20 + i * 42);
        gDrawContext.SetPenSize(3, 3);
        gDrawContext.SetPenMode(modes[i]);
        // The line runs from 24 to 66 while the band covers 30 to 60, so each mode shows over the
        // bare ground as well as over the colour.
        gDrawContext.MoveTo(h, 24);
        gDrawContext.LineTo(static_cast<std::int16_t>(h + 20), 66);
        // Clears the size and mode before the caption, which is why both are set again at the top
        // of the loop.
        gDrawContext.ResetPen();
        Caption(static_cast<std::int16_t>(h + 2), 80, std::to_string(modes[i]).c_str());
    }
    ResetDrawState();
}

void Shapes()
{
    Caption(370, 20, "Framed and painted rectangles, ovals, polygons");
    // Holds for the framed shapes below too, the oval and the first star, until the reset at the
    // end.
    gDrawContext.SetPenSize(2, 2);
    gDrawContext.FrameRect({30, 370, 70, 420});
    gDrawContext.SetForeColor({0xC000, 0x2000, 0x2000});
    gDrawContext.PaintRect({30, 430, 70, 480});
    gDrawContext.SetForeColor({0, 0x8000, 0});
    gDrawContext.FrameOval({30, 490, 70, 540});
    gDrawContext.SetForeColor({0x8000, 0, 0x8000});
    gDrawContext.PaintOval({30, 550, 70, 600});
    // The first pass frames a blue star at 610, the second paints an orange one at 660.
    for (bool paint : {false, true}) {
        gDrawContext.SetForeColor(paint ? TRGBColour {0xE000, 0x9000, 0} : TRGBColour {0, 0, 0xC000});
        const std::int16_t left = paint ? 660 : 610;
        // The moves and lines from here to Close become the polygon's outline instead of separate
        // strokes. Five strokes join every second tip of a star, so the outline crosses itself,
        // and the last one returns to the starting point.
        LPolygon polygon(true);
        gDrawContext.MoveTo(static_cast<std::int16_t>(left + 20), 30);
        gDrawContext.LineTo(static_cast<std::int16_t>(left + 42), 70);
        gDrawContext.LineTo(left, 45);
        gDrawContext.LineTo(static_cast<std::int16_t>(left + 40), 45);
        gDrawContext.LineTo(static_cast<std::int16_t>(left - 2), 70);
        gDrawContext.LineTo(static_cast<std::int16_t>(left + 20), 30);
        polygon.Close();
        paint ? polygon.Paint() : polygon.Frame();
    }
    ResetDrawState();
}

void Patterns(const DrawingGlobals& globals)
{
    Caption(10, 110, "The five patterns (foreground navy, background light yellow)");
    const platform::Pattern patterns[] = {globals.darkGray, globals.lightGray, globals.gray, globals.black,
                                          globals.white};
    // Paired with the patterns by index, so both lists must keep the same order.
    const char* names[] = {"dark gray", "light gray", "gray", "black", "white"};
    gDrawContext.SetForeColor({0, 0, 0x8000});
    gDrawContext.SetBackColor({0xFFFF, 0xFFFF, 0xC000});
    for (int i = 0; i < 5; ++i) {
        const auto left = static_cast<std::int16_t>(10 + i * 80);
        // Swatches are 70 wide at a step of 80, so the last one spans 330 to 400.
        gDrawContext.FillRectWithPattern({120, left, 170, static_cast<std::int16_t>(left + 70)}, patterns[i]);
        Caption(left, 186, names[i]);
    }
    ResetDrawState();
}

void Text()
{
    Caption(10, 215, "Text in three sizes");
    gDrawContext.SetFontName(gApplicationFontName);
    std::int16_t v = 240;
    for (std::int16_t size : {9, 14, 24}) {
        gDrawContext.SetTextSize(size);
        const std::string text = std::to_string(size) + " px: Orion, Betelgeuse, Rigel";
        DrawPStringAligned(10, v, LPascalString255(text.c_str()), 0);
        // Steps down by the text size plus 8: the baselines fall at 240, 257 and 279, which keeps
        // the largest line above the next caption at 318.
        v = static_cast<std::int16_t>(v + size + 8);
    }

    Caption(10, 318, "A text box, left, centred and right");
    gDrawContext.SetTextSize(11);
    const std::string paragraph = "The Andromeda galaxy is the nearest large spiral galaxy, about 2.5 million "
                                  "light years away, and the farthest object most people can see with the naked eye.";
    // Same order as the caption: 0 is left, 1 centred, -1 right.
    const std::int16_t justifications[] = {0, 1, -1};
    for (int i = 0; i < 3; ++i) {
        const auto left = static_cast<std::int16_t>(10 + i * 170);
        // Boxes are 160 wide at a step of 170. The third ends at 510, clear of the column that
        // starts at 530.
        const ToolboxRect box {326, left, 420, static_cast<std::int16_t>(left + 160)};
        gDrawContext.SetForeColor({0xC000, 0xC000, 0xC000});
        gDrawContext.FrameRect(box);
        gDrawContext.SetForeColor({0, 0, 0});
        DrawTextBox(paragraph.data(), static_cast<std::int32_t>(paragraph.size()), box, justifications[i]);
    }

    Caption(530, 318, "Truncated to 150 px");
    LPascalString255 longName("NGC 224, the Great Andromeda Nebula");
    // Shortens the string in place. The frame below runs from 530 to 680, exactly the 150 pixels
    // allowed, so text that is too long would visibly cross it.
    TruncatePStringToWidth(150, longName);
    gDrawContext.SetForeColor({0xC000, 0xC000, 0xC000});
    gDrawContext.FrameRect({326, 530, 344, 680});
    gDrawContext.SetForeColor({0, 0, 0});
    DrawPStringAligned(530, 340, longName, 0);

    Caption(530, 370, "Greek through \"Symbol\":");
    LTextStyle style;
    style.SetSize(20);
    style.ApplyScaledSymbolFont(1.0);
    // In the Symbol encoding these Latin letters select alpha, beta, gamma, delta, epsilon,
    // capital omega and capital sigma.
    DrawPStringAligned(530, 400, LPascalString255("abgdeWS"), 0);
    ResetDrawState();
}

// Finds both images by id, so the resource file that main writes must be open by now.
void IconAndPicture()
{
    Caption(10, 450, "An icon at 32 and 64 px, a picture scaled to 160 x 100");
    gDrawContext.DrawIcon(kIconId, {460, 10, 492, 42});
    gDrawContext.DrawIcon(kIconId, {460, 50, 524, 114});
    platform::PictureHandle picture = platform::LoadPicture(kPictureId);
    // The target is 160 wide and 100 high, twice the landscape in each direction, so its
    // proportions stay the same.
    platform::DrawPicture(picture, {455, 130, 555, 290});
    platform::DisposePicture(picture);
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path output = argc > 1 ? argv[1] : "draw-demo.png";
    const std::filesystem::path resources = std::filesystem::temp_directory_path() / "draw-demo-resources.qtr";
    platform::ResourceEntry icon;
    icon.type = platform::kColourIconResourceType;
    icon.id = kIconId;
    icon.data = Png(StarIcon());
    platform::ResourceEntry picture;
    picture.type = platform::kPictureResourceType;
    picture.id = kPictureId;
    picture.data = PictureBytes(Landscape());
    if (platform::WriteResourceFile(resources, {icon, picture}) != platform::kNoError) {
        std::fprintf(stderr, "cannot write %s\n", resources.c_str());
        // Nothing has been opened at this point, so there is nothing to close.
        return 1;
    }
    platform::FileSpec spec;
    spec.path = resources;
    spec.name = resources.filename().string();
    const platform::FileRef ref = platform::OpenResourceFile(spec, 1);

    // Stays at failure unless the canvas is ready and the PNG is saved, so the exit code tells
    // whether there is a picture to look at.
    int status = 1;
    {
        // Takes the height before the width. The enclosing block ends the canvas before the
        // resource file is closed and deleted.
        DemoCanvas canvas(kHeight, kWidth);
        if (canvas.IsReady()) {
            gDrawContext.EraseRect({0, 0, kHeight, kWidth});
            PenModes();
            Shapes();
            Patterns(canvas.Globals());
            Text();
            IconAndPicture();
            status = canvas.SavePng(output) ? 0 : 1;
        }
    }
    platform::CloseResourceFile(ref);
    std::filesystem::remove(resources);
    return status;
}
