/*
 * Shows the object last passed to SetHoverObject, or "None", by drawing into an offscreen image
 * and copying that to the window. SetHoverObject stores the state and asks for a refresh; DrawSelf
 * then prepares the image, has DrawContent fill it and copies it. Three flags decide whether
 * drawing can be skipped: dataValid_ says there is an object, blankDrawn_ that the last content
 * was "None", and drawnOnce_ that the image has been filled at its present size. The destructor
 * stores the placement that the plug-in reads at its next start.
 */
#include "web/mouse_info_window.h"

#include <cstdio>
#include <exception>

#include "app/palette_placements.h"
#include "app/preference_store.h"
#include "app/shell_services.h"
#include "app/sky_application.h"
#include "astro/angle_format.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_style.h"
#include "graphics/bevels.h"
#include "graphics/colour_constants.h"
#include "graphics/offscreen_image.h"
#include "solarsystem/body_drawn_record.h"
#include "solarsystem/planets_layer_type.h"
#include "web/mouse_info_plug_in.h"
#include "web/plug_in_text.h"

namespace {


// STR# 10013: the labels of the first column and the text of no object.
constexpr std::int16_t kMouseInfoDeclinationLabelItem = 1;
constexpr std::int16_t kMouseInfoRightAscensionLabelItem = 2;
constexpr std::int16_t kMouseInfoNoneItem = 5;

// The icons beside the values: altitude, azimuth and constellation; the
// object's row shows the icon whose id is its layer kind, from the
// constellation's to the custom object's.
constexpr std::int16_t kMouseInfoAltitudeIcon = 2000;
constexpr std::int16_t kMouseInfoAzimuthIcon = 2001;
constexpr std::int16_t kMouseInfoConstellationIcon = 2002;
constexpr std::int16_t kMouseInfoLastKindIcon = 2006;
constexpr std::int16_t kMouseInfoIconSize = 12;
// The icon's square starts 2 pixels right of the text start and 10 above
// the baseline; labels and icons take 24 pixels before their values.
constexpr std::int16_t kMouseInfoIconLeft = 2;
constexpr std::int16_t kMouseInfoIconAboveBaseline = 10;
constexpr std::int16_t kMouseInfoValueOffset = 24;

// The three column boxes, their text 8 pixels in, two rows of text.
constexpr std::int16_t kMouseInfoColumnTop = 3;
constexpr std::int16_t kMouseInfoColumnBottom = 34;
constexpr platform::ToolboxRect kMouseInfoDeclinationColumn {kMouseInfoColumnTop, 3, kMouseInfoColumnBottom, 103};
constexpr platform::ToolboxRect kMouseInfoHorizonColumn {kMouseInfoColumnTop, 106, kMouseInfoColumnBottom, 206};
constexpr platform::ToolboxRect kMouseInfoObjectColumn {kMouseInfoColumnTop, 209, kMouseInfoColumnBottom, 335};
constexpr std::int16_t kMouseInfoTextInset = 8;
constexpr std::int16_t kMouseInfoFirstBaseline = 18;
constexpr std::int16_t kMouseInfoSecondBaseline = 31;
// The names of the third column are cut to its width less 33 pixels.
constexpr std::int16_t kMouseInfoNameWidth = kMouseInfoObjectColumn.right - kMouseInfoObjectColumn.left - 33;

constexpr std::int16_t kMouseInfoTextSize = 9;
constexpr TRGBColour kMouseInfoBlankTextColour {20000, 20000, 20000};

// The columns start at 3, 106 and 209, so their texts start at 11, 114 and 217.
std::int16_t MouseInfoTextStart(const platform::ToolboxRect& column)
{
    return static_cast<std::int16_t>(column.left + kMouseInfoTextInset);
}

void MouseInfoDrawTextAt(std::int16_t h, std::int16_t v, const LPascalString& text)
{
    DrawPStringAligned(h, v, text, kTextStartsAtPoint);
}

void MouseInfoDrawLabel(const platform::ToolboxRect& column, std::int16_t baseline, std::int16_t item)
{
    MouseInfoDrawTextAt(MouseInfoTextStart(column), baseline, LPascalString255(kMouseInfoTextList, item));
}

// Values start 24 pixels after the text start whether a label or an icon stands before them, which
// keeps both rows of a column aligned.
void MouseInfoDrawValue(const platform::ToolboxRect& column, std::int16_t baseline, const LPascalString& text)
{
    MouseInfoDrawTextAt(static_cast<std::int16_t>(MouseInfoTextStart(column) + kMouseInfoValueOffset), baseline, text);
}

void MouseInfoDrawIconAt(const platform::ToolboxRect& column, std::int16_t baseline, std::int16_t icon)
{
    // Icon 0 means no icon, as MouseInfoObjectIcon returns for kinds without one; the value beside
    // it keeps its place.
    if (icon == 0) {
        return;
    }
    // For the horizon column and baseline 18, the text start is 114, so the icon covers left 116
    // to 128 and top 8 to 20.
    const auto left = static_cast<std::int16_t>(MouseInfoTextStart(column) + kMouseInfoIconLeft);
    const auto top = static_cast<std::int16_t>(baseline - kMouseInfoIconAboveBaseline);
    gDrawContext.DrawIcon(icon, {top, left, static_cast<std::int16_t>(top + kMouseInfoIconSize),
                                 static_cast<std::int16_t>(left + kMouseInfoIconSize)});
}

// A name of the third column, cut to fit.
LPascalString255 MouseInfoFittedName(const PlugInStr256& field)
{
    LPascalString255 name = PlugInText(field);
    // The width is 335 - 209 - 33 = 93 pixels. Values of this column start at 241, so a cut name
    // ends by 334, just inside the column's right side at 335.
    TruncatePStringToWidth(kMouseInfoNameWidth, name);
    return name;
}

void MouseInfoSavePlacement(const WindowPlacement& placement)
{
    TSkyApplication* application = TheSkyApplication();
    if (application == nullptr) {
        return;
    }
    // The window's destructor calls this, and an exception leaving a destructor would end the
    // program. A failed save is therefore only reported, and the window still goes.
    try {
        application->ShellServices().Preferences().SaveWindowPlacement(kMouseInfoPlacementId, placement);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta: the Mouse Info palette's place was not saved: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "orvanta: the Mouse Info palette's place was not saved\n");
    }
}

} // namespace

std::int16_t MouseInfoObjectIcon(std::int16_t kind, std::int32_t layerTypeId)
{
    // The layer is tested before the kind, so an object of the planets layer gets the body icon
    // whatever its kind. Otherwise the kind is itself the icon's id from 2002 to 2006; 2001 or
    // 2007 gives 0.
    if (layerTypeId == kPlanetsLayerTypeId) {
        return kSolarSystemObjectKind;
    }
    return kind >= kMouseInfoConstellationIcon && kind <= kMouseInfoLastKindIcon ? kind : 0;
}

TMouseInfoWindow::TMouseInfoWindow(std::int16_t templateID, std::uint32_t attributes, TMouseInfoPlugIn& plugIn)
    : TPlugInWindow(templateID, attributes, plugIn), plugIn_(plugIn)
{
}

TMouseInfoWindow::~TMouseInfoWindow()
{
    // The rectangle and visibility are read here because the base window still exists while this
    // body runs. The shown flag lets a palette that was hidden at the end start hidden again.
    const platform::ToolboxRect content = GetContentRectOnScreen();
    MouseInfoSavePlacement({content.top, content.left, content.bottom, content.right,
                   static_cast<std::uint8_t>(IsVisible() ? 1 : 0), 0});
}

void TMouseInfoWindow::SetHoverObject(const PlugInObjectInfo* info)
{
    if (info != nullptr) {
        // The record is copied, so the caller's block need not outlive the call.
        object_ = *info;
        dataValid_ = true;
    } else {
        dataValid_ = false;
        // "None" is on the screen already: nothing to draw.
        if (blankDrawn_ && drawnOnce_) {
            return;
        }
    }
    Refresh();
}

void TMouseInfoWindow::DrawSelf()
{
    if (!FocusDraw()) {
        return;
    }
    SDimension16 size;
    GetFrameSize(size);
    // The size is compared before the image is prepared. drawnSize_ is stored only when
    // PrepareImage succeeds, so after a failure the next drawing still sees the change and fills
    // the image anew.
    if (size != drawnSize_) {
        // A new image holds nothing yet.
        drawnOnce_ = false;
    }
    if (!PrepareImage()) {
        return;
    }
    drawnSize_ = size;
    TOffscreenImage& image = Image();
    image.BeginDrawing();
    // EndDrawing has to follow BeginDrawing even when the content throws, or later drawing would
    // start with the image still in use. The exception then goes on to the caller.
    try {
        DrawContent();
    } catch (...) {
        image.EndDrawing();
        throw;
    }
    image.EndDrawing();
    image.CopyToWindow(nullptr);
    // A throw skips this line, so a new image whose first drawing failed still counts as empty.
    drawnOnce_ = true;
}

void TMouseInfoWindow::DrawContent()
{
    // The image already shows "None" and can stay as it is. DrawSelf still copies it, so a window
    // that was covered gets its content back.
    if (!dataValid_ && drawnOnce_ && blankDrawn_) {
        return;
    }
    const DrawStateSaver saver;
    gDrawContext.ResetPen();
    gDrawContext.SetFontName(gApplicationFontName);
    gDrawContext.SetTextSize(kMouseInfoTextSize);
    gDrawContext.SetTextFace(0);
    DrawColumns();
    if (dataValid_) {
        DrawObject();
        // Marks the image as holding an object, so that the next call without one draws "None"
        // over it.
        blankDrawn_ = false;
    } else {
        DrawNone();
        blankDrawn_ = true;
    }
    ++contentDrawings_;
}

void TMouseInfoWindow::DrawColumns() const
{
    SDimension16 size;
    GetFrameSize(size);
    // The bevel of the whole window goes first because the column frames lie inside it, the last
    // ending at 335 of the window's width of 340.
    DrawBevelRect({0, 0, size.height, size.width});
    for (const platform::ToolboxRect& column :
         {kMouseInfoDeclinationColumn, kMouseInfoHorizonColumn, kMouseInfoObjectColumn}) {
        DrawBevelFrame(column, false);
    }
}

void TMouseInfoWindow::DrawObject() const
{
    gDrawContext.SetForeColor(kBlackColour);
    // One string serves all the numbers: each formatter fills it just before it is drawn, so a
    // format and its draw must stay together.
    LPascalString255 text;
    MouseInfoDrawLabel(kMouseInfoDeclinationColumn, kMouseInfoFirstBaseline, kMouseInfoDeclinationLabelItem);
    FormatDegreesByPreferenceA(object_.declination, text);
    MouseInfoDrawValue(kMouseInfoDeclinationColumn, kMouseInfoFirstBaseline, text);
    MouseInfoDrawLabel(kMouseInfoDeclinationColumn, kMouseInfoSecondBaseline, kMouseInfoRightAscensionLabelItem);
    FormatHoursByPreference(object_.rightAscension, text);
    MouseInfoDrawValue(kMouseInfoDeclinationColumn, kMouseInfoSecondBaseline, text);

    MouseInfoDrawIconAt(kMouseInfoHorizonColumn, kMouseInfoFirstBaseline, kMouseInfoAltitudeIcon);
    FormatDegreesByPreferenceB(object_.localLatitude, text);
    MouseInfoDrawValue(kMouseInfoHorizonColumn, kMouseInfoFirstBaseline, text);
    MouseInfoDrawIconAt(kMouseInfoHorizonColumn, kMouseInfoSecondBaseline, kMouseInfoAzimuthIcon);
    FormatHoursOrDegreesByPreference(object_.localLongitude, text);
    MouseInfoDrawValue(kMouseInfoHorizonColumn, kMouseInfoSecondBaseline, text);

    MouseInfoDrawIconAt(kMouseInfoObjectColumn, kMouseInfoFirstBaseline, kMouseInfoConstellationIcon);
    MouseInfoDrawValue(kMouseInfoObjectColumn, kMouseInfoFirstBaseline, MouseInfoFittedName(object_.constellation));
    // When this row has no icon, the name still starts at the value offset and lines up with the
    // constellation above it.
    MouseInfoDrawIconAt(kMouseInfoObjectColumn, kMouseInfoSecondBaseline,
                        MouseInfoObjectIcon(object_.kind, object_.layerTypeId));
    MouseInfoDrawValue(kMouseInfoObjectColumn, kMouseInfoSecondBaseline, MouseInfoFittedName(object_.displayName));
}

void TMouseInfoWindow::DrawNone() const
{
    // Labels and icons stay where DrawObject puts them, but "None" stands only in each column's
    // first row. The third column shows no icon at all.
    gDrawContext.SetForeColor(kMouseInfoBlankTextColour);
    const LPascalString255 none(kMouseInfoTextList, kMouseInfoNoneItem);
    MouseInfoDrawLabel(kMouseInfoDeclinationColumn, kMouseInfoFirstBaseline, kMouseInfoDeclinationLabelItem);
    MouseInfoDrawValue(kMouseInfoDeclinationColumn, kMouseInfoFirstBaseline, none);
    MouseInfoDrawLabel(kMouseInfoDeclinationColumn, kMouseInfoSecondBaseline, kMouseInfoRightAscensionLabelItem);

    MouseInfoDrawIconAt(kMouseInfoHorizonColumn, kMouseInfoFirstBaseline, kMouseInfoAltitudeIcon);
    MouseInfoDrawValue(kMouseInfoHorizonColumn, kMouseInfoFirstBaseline, none);
    MouseInfoDrawIconAt(kMouseInfoHorizonColumn, kMouseInfoSecondBaseline, kMouseInfoAzimuthIcon);

    MouseInfoDrawValue(kMouseInfoObjectColumn, kMouseInfoFirstBaseline, none);
}

void TMouseInfoWindow::AttemptClose()
{
    TPlugInWindow::AttemptClose();
    // The base class does the hiding. The plug-in is told only if the window is really hidden, so
    // the switch cannot go off beside a window still on screen.
    if (!IsVisible()) {
        plugIn_.WindowClosed();
    }
}
