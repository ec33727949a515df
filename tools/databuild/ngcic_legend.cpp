/*
 * Draws the legend off screen as a 400 by 168 picture and returns it PNG-encoded as a companion
 * picture. DrawNgcIcLegend opens the icon resources, then a LegendCanvas puts its own drawing
 * world behind the shared gDrawContext, through which the shapes, icons and names are drawn. Icons
 * are drawn black on white and then recoloured pixel by pixel on the device, while the star's disc
 * is painted directly. The pixels are read back as RGB bytes before the canvas is destroyed; the
 * resource file and the widget application are closed after it.
 */
#include "tools/databuild/ngcic_legend.h"

#include <stdexcept>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/font_cache.h"
#include "framework/drawing/text_style.h"
#include "framework/ports/toolbox_state.h"
#include "platform/file_access.h"
#include "platform/graphics_world.h"
#include "platform/photograph_preparation.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"

namespace {

constexpr std::int16_t kLegendRowHeight = 32;
constexpr std::int16_t kLegendColumnWidth = 200;
constexpr std::int16_t kLegendMargin = 4;
constexpr std::int16_t kLegendIconSide = 24;
constexpr std::int16_t kLegendTextSize = 12;
constexpr std::int16_t kLegendStarRadius = 4;
constexpr std::int16_t kLegendIconBase = 1000;
// Symbols 0 to 7 have an icon and a colour index of their own; 8, the first value past them, is
// the disc. DrawNgcIcLegend also relies on the star being the highest symbol it accepts.
constexpr std::int8_t kLegendStarSymbol = 8;
constexpr std::int8_t kLegendPixelSymbols = 8;
constexpr const char* kLegendFont = "DejaVu Sans";
constexpr TRGBColour kLegendWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr TRGBColour kLegendBlack{0, 0, 0};

// The cast keeps the low eight bits after the shift, so 0x00332211 gives 0x11, 0x22 and 0x33 for
// shifts 0, 8 and 16, which the read-out stores as red, green and blue.
std::uint8_t ChannelOf(platform::DeviceColour colour, int shift)
{
    return static_cast<std::uint8_t>(colour >> shift);
}

// A drawing world of the legend's size that the drawing layer draws into
// for the life of the object.
class LegendCanvas {
public:
    // The order matters: the display is chosen before the application that runs on it is made, and
    // the world exists before gDrawContext is pointed at it. The throw for a null world comes
    // before the context is touched.
    LegendCanvas()
    {
        gToolboxActive = true;
        platform::UseOffscreenDisplayUnlessChosen();
        platform::EnsureWidgetApplication();
        InitQuickDrawGlobals(&globals_);
        ChooseDefaultFonts();
        world_ = platform::NewGraphicsWorld({0, 0, kNgcIcLegendHeight, kNgcIcLegendWidth});
        if (world_ == nullptr) {
            throw std::runtime_error("cannot make the legend's drawing world");
        }
        device_ = platform::WorldDevice(world_);
        gDrawContext.SetGWorld(platform::WorldPort(world_), device_);
        gDrawContext.SetDC(nullptr, device_);
    }
    // A copy would dispose of the same world a second time in its destructor.
    LegendCanvas(const LegendCanvas&) = delete;
    LegendCanvas& operator=(const LegendCanvas&) = delete;
    ~LegendCanvas()
    {
        // The shared context is turned away from the world before the world goes, since it would
        // otherwise keep pointing at a disposed port and device.
        gDrawContext.SetDC(nullptr, nullptr);
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        platform::DisposeGraphicsWorld(world_);
        FreeFontCache();
    }

    platform::ImageDevice& Device() { return *device_; }

private:
    DrawingGlobals globals_;
    platform::GraphicsWorld* world_ = nullptr;
    platform::ImageDevice* device_ = nullptr;
};

// The black icon drawn on white turned into the colour on black: each
// pixel takes the colour by how dark the icon made it.
void TintSquare(platform::ImageDevice& device, const platform::ToolboxRect& square, const TRGBColour& colour)
{
    const platform::DeviceColour tint = colour.ToPaletteRGB();
    for (std::int32_t y = square.top; y < square.bottom; ++y) {
        for (std::int32_t x = square.left; x < square.right; ++x) {
            // The icon is black on white, so one channel is enough to measure darkness. White
            // gives ink 0 and a black pixel, black gives ink 255 and the full tint, and a grey of
            // 128 gives ink 127, which turns a tint channel of 200 into 200 * 127 / 255 = 99.
            const std::uint32_t ink = 255U - ChannelOf(device.PixelAt(x, y), 8);
            platform::DeviceColour pixel = 0;
            for (const int shift : {0, 8, 16}) {
                pixel |= static_cast<platform::DeviceColour>(ChannelOf(tint, shift) * ink / 255U) << shift;
            }
            device.PutPixel(x, y, pixel);
        }
    }
}

void DrawLegendSymbol(platform::ImageDevice& device, std::int8_t symbol, const TRGBColour& colour,
                      const platform::ToolboxRect& square)
{
    if (symbol == kLegendStarSymbol) {
        const std::int16_t h = static_cast<std::int16_t>((square.left + square.right) / 2);
        const std::int16_t v = static_cast<std::int16_t>((square.top + square.bottom) / 2);
        gDrawContext.SetForeColor(kLegendWhite);
        gDrawContext.PaintOval({static_cast<std::int16_t>(v - kLegendStarRadius),
                                static_cast<std::int16_t>(h - kLegendStarRadius),
                                static_cast<std::int16_t>(v + kLegendStarRadius),
                                static_cast<std::int16_t>(h + kLegendStarRadius)});
        return;
    }
    // The square must be white before the icon is drawn: TintSquare reads the whole square as ink
    // on white and would turn the legend's black background into solid colour.
    gDrawContext.SetForeColor(kLegendWhite);
    gDrawContext.PaintRect(square);
    gDrawContext.SetForeColor(kLegendBlack);
    gDrawContext.DrawIcon(static_cast<std::int16_t>(kLegendIconBase + symbol), square);
    TintSquare(device, square, colour);
}

} // namespace

datawriter::CompanionPicture DrawNgcIcLegend(const datawriter::CustomCatalogueHeader& header,
                                             const std::set<std::int8_t>& symbols,
                                             const std::filesystem::path& iconResources)
{
    platform::FileSpec spec;
    spec.path = iconResources;
    const platform::FileRef icons = platform::OpenResourceFile(spec, static_cast<std::int8_t>(platform::FilePermission::Read));
    if (icons <= 0) {
        throw std::runtime_error(iconResources.string() + ": cannot open the print icons");
    }
    datawriter::CompanionPicture picture;
    {
        // The enclosing block ends the canvas's life before the icon file is closed and the
        // application is shut down, as the drawing uses both.
        LegendCanvas canvas;
        gDrawContext.SetForeColor(kLegendBlack);
        gDrawContext.PaintRect({0, 0, kNgcIcLegendHeight, kNgcIcLegendWidth});
        gDrawContext.SetFontName(LPascalString255(kLegendFont));
        gDrawContext.SetTextSize(kLegendTextSize);
        std::int16_t row = 0;
        for (const std::int8_t symbol : symbols) {
            // A symbol outside 0 to 8 is skipped without using up a row, so it never indexes the
            // colours or names.
            if (symbol < 0 || symbol > kLegendStarSymbol) {
                continue;
            }
            // 168 / 32 gives five whole rows a column. The sixth symbol drawn, at row 5, starts
            // the second column at left 4 + 200 = 204 and top 4.
            const auto rows = static_cast<std::int16_t>(kNgcIcLegendHeight / kLegendRowHeight);
            const auto left = static_cast<std::int16_t>(kLegendMargin + (row / rows) * kLegendColumnWidth);
            const auto top = static_cast<std::int16_t>(kLegendMargin + (row % rows) * kLegendRowHeight);
            const platform::ToolboxRect square{top, left, static_cast<std::int16_t>(top + kLegendIconSide),
                                               static_cast<std::int16_t>(left + kLegendIconSide)};
            // The star borrows index 0 to keep the lookup in range; DrawLegendSymbol ignores the
            // colour for it.
            const std::size_t colourIndex = symbol < kLegendPixelSymbols ? static_cast<std::size_t>(symbol) : 0;
            DrawLegendSymbol(canvas.Device(), symbol, header.colours[colourIndex], square);
            gDrawContext.SetForeColor(kLegendWhite);
            // The baseline lies a little under half the text size below the icon's middle: in the
            // first row x = 4 + 24 + 8 = 36 and y = 4 + 12 + 6 - 1 = 21.
            gDrawContext.MoveTo(static_cast<std::int16_t>(left + kLegendIconSide + 8),
                                static_cast<std::int16_t>(top + kLegendIconSide / 2 + kLegendTextSize / 2 - 1));
            gDrawContext.DrawString(LPascalString255(header.symbolNames[static_cast<std::size_t>(symbol)].c_str()).RawString());
            ++row;
        }
        canvas.Device().FinishPainting();
        std::vector<std::uint8_t> rgb;
        rgb.reserve(static_cast<std::size_t>(kNgcIcLegendWidth) * kNgcIcLegendHeight * 3);
        for (std::int32_t y = 0; y < kNgcIcLegendHeight; ++y) {
            for (std::int32_t x = 0; x < kNgcIcLegendWidth; ++x) {
                const platform::DeviceColour pixel = canvas.Device().PixelAt(x, y);
                rgb.push_back(ChannelOf(pixel, 0));
                rgb.push_back(ChannelOf(pixel, 8));
                rgb.push_back(ChannelOf(pixel, 16));
            }
        }
        picture.id = kNgcIcLegendId;
        picture.bottom = kNgcIcLegendHeight;
        picture.right = kNgcIcLegendWidth;
        picture.png = platform::EncodeRgbPng(kNgcIcLegendWidth, kNgcIcLegendHeight, rgb);
    }
    platform::CloseResourceFile(icons);
    // The application made for the drawing goes while Qt's data still exists.
    platform::ShutDownWidgetApplication();
    return picture;
}
