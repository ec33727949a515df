#pragma once

#include <cstdint>
#include <string_view>

#include "framework/core/pascal_string.h"
#include "platform/draw_device.h"
#include "platform/draw_port.h"
#include "platform/fonts.h"
#include "platform/native_window.h"
#include "platform/rgb_colour.h"
#include "platform/toolbox_geometry.h"

class LPane;
class LPolygon;

// How many device objects the drawing layer has realised; tests read these to
// see that nothing is made while its source state is unchanged.
struct DrawRealisationCounts {
    std::int32_t pens = 0;            // pens selected by realisation
    std::int32_t brushes = 0;         // brush realisations (solid or pattern)
    std::int32_t patternBrushes = 0;  // pattern brushes made (realised or for one fill)
    std::int32_t fonts = 0;           // font realisations
    std::int32_t textColours = 0;     // text-colour realisations

    friend bool operator==(const DrawRealisationCounts&, const DrawRealisationCounts&) = default;
};

// The drawing layer. The toolbox port keeps the drawing state; every change
// marks the matching device object stale, and the device's pen, brush, font
// and text colour are made only when a drawing call needs them. Without a
// device the state still changes and every device step is skipped.
//
// Coordinates are the port's local coordinates; the port origin is
// subtracted before the device sees them.
// Bits of the text face that fonts show.
constexpr std::uint8_t kFaceBold = 0x01;
constexpr std::uint8_t kFaceItalic = 0x02;
constexpr std::uint8_t kFaceUnderline = 0x04;

class LDrawContext {
public:
    LDrawContext();
    ~LDrawContext();
    LDrawContext(const LDrawContext&) = delete;
    LDrawContext& operator=(const LDrawContext&) = delete;

    // Device and port.
    void SetDC(platform::NativeWindow* window, platform::DrawDevice* device);
    // Draws into the pane's window: its native window and device.
    void FocusOnPane(LPane& pane);
    void DetachDC(platform::DrawDevice* device);
    // A level for RestoreState, or 0 without a device.
    int SaveState();
    // The device's pen, brush, font and text colour are made again from the
    // port afterwards: the restored ones may not match it.
    void RestoreState(int level);
    platform::DrawDevice* GetDC() const { return device_; }
    platform::NativeWindow* GetWindow() const { return window_; }

    void SetPort(platform::Port* port);
    void OpenPort(platform::Port* port);
    platform::Port* GetPort();
    void SetGWorld(platform::Port* port, platform::DrawDevice* device);
    void GetGWorld(platform::Port** port, platform::DrawDevice** device);

    void SuspendMirroring() { mirrorToToolbox_ = false; }
    void ResumeMirroring() { mirrorToToolbox_ = true; }

    // Colours.
    void SetForeColor(const TRGBColour& colour);
    void SetBackColor(const TRGBColour& colour);
    // The device's background colour read back; the port's without a device.
    void GetBackColor(TRGBColour& colour);

    // Pen.
    void MoveTo(std::int16_t h, std::int16_t v);
    void Move(std::int16_t dh, std::int16_t dv);
    void LineTo(std::int16_t h, std::int16_t v);
    void Line(std::int16_t dh, std::int16_t dv);
    void SetPenSize(std::int16_t width, std::int16_t height);
    void HidePen();
    void ShowPen();
    void SetPenMode(std::int16_t mode);
    void SetPenPattern(const platform::Pattern& pattern);
    void ResetPen();
    void InvalidateBrush() { brushStale_ = true; }

    // Shapes (nothing without a device).
    void FrameRect(const platform::ToolboxRect& rect);
    void PaintRect(const platform::ToolboxRect& rect);
    void EraseRect(const platform::ToolboxRect& rect);
    void InvertRect(const platform::ToolboxRect& rect);
    void FillRectWithPattern(const platform::ToolboxRect& rect, const platform::Pattern& pattern);
    void PaintOval(const platform::ToolboxRect& rect);
    void FrameOval(const platform::ToolboxRect& rect);

    // The colour icon of that id scaled into rect; the bitmap of that id at
    // its own size, cut to rect. A missing or undecodable resource draws
    // nothing.
    void DrawIcon(std::int16_t resourceId, const platform::ToolboxRect& rect);
    void DrawBitmapResource(std::int16_t resourceId, const platform::ToolboxRect& rect);
    // Moves the pixels of rect (device coordinates) by (-dh, -dv) and asks the
    // window to repaint what was uncovered.
    void ScrollRect(const platform::ToolboxRect& rect, std::int16_t dh, std::int16_t dv);

    // Text state. Of the face, bold, italic and underline reach the fonts.
    void SetTextSize(std::int16_t size);
    void SetTextMode(std::int16_t mode);
    void SetTextFace(std::uint8_t face);
    void SetFontName(const LPascalString& name);
    void GetFontName(LPascalString& name) const;

    // Text in the current font; the pen marks the baseline.
    std::int16_t StringWidth(const unsigned char* string);
    std::int32_t TextWidth(const void* text, std::int32_t length);
    void DrawString(const unsigned char* string);
    void DrawChar(char character);
    void GetFontInfo(platform::FontMetricsInfo& info);

    // The device stops using its font and fonts are realised again; called
    // when the font cache frees its fonts.
    void ForgetFonts();

    const DrawRealisationCounts& RealisationCounts() const { return counts_; }

private:
    friend class LPolygon;

    void ReleaseSelectedObjects();
    void RealisePen();
    void RealiseBrush();
    void RealiseFont();
    void RealiseTextColour();
    void MarkAllStale();
    platform::FontHandle CurrentFont();
    platform::DevicePoint ToDevice(std::int16_t h, std::int16_t v) const;
    void DrawPolygonPoints(const platform::DevicePoint* points, std::int32_t count, bool paint);

    platform::DrawDevice* device_ = nullptr;
    platform::NativeWindow* window_ = nullptr;
    const platform::DeviceBrush solidPatternBrush_;
    bool toolboxPolygonOpen_ = false;
    bool fontStale_ = true;
    bool textColourStale_ = true;
    bool brushStale_ = true;
    bool penStale_ = true;
    bool mirrorToToolbox_ = true;
    LPolygon* currentPolygon_ = nullptr;
    platform::Port* currentPort_ = nullptr;
    LPascalString255 fontName_;
    DrawRealisationCounts counts_;
};

// The one drawing layer of the program, made before main runs.
extern LDrawContext gDrawContext;

// The drawing layer's port.
platform::Port* GetCurrentDrawPort();
