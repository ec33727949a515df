/*
 * Draws the objects of a custom catalogue with their symbols and labels, and finds the object
 * nearest to a screen point. Both tasks walk the visible cells with the same RunVisitor, which
 * applies the magnitude limit and passes each remaining record to DrawRecord or KeepIfNearest.
 * Draw first sets up the state the record operations read, such as the image, view, limits,
 * colours and pictures, and clears the view and pictures afterwards. Find by name is passed on to
 * the catalogue, which keeps the search position.
 */
#include "skydata/custom/custom_objects_layer.h"

#include <algorithm>
#include <cmath>

#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/ports/program_values.h"
#include "graphics/blitter.h"
#include "graphics/drawing_utilities.h"
#include "graphics/offscreen_image.h"
#include "graphics/picture.h"
#include "graphics/star_sprites.h"
#include "skydata/catalogue/sky_grid_cells.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_object_symbols.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/custom/custom_objects_options.h"
#include "skydata/layers/label_list.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/finder.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

constexpr std::int32_t kCustomLayerRecordSize = static_cast<std::int32_t>(CustomObjectRecord::kSize);
constexpr platform::FourCC kCustomPictureType = platform::MakeFourCC("PICT");
constexpr TRGBColour kCustomBlack{0, 0, 0};
constexpr TRGBColour kCustomWhite{0xFFFF, 0xFFFF, 0xFFFF};
// The printed icons' side at label scale 1, in pixels.
constexpr double kCustomIconSide = 32.0;
// Picture symbols larger than this many pixels fall back to their pixel
// symbol; smaller than the least size are drawn at it.
constexpr double kLargestSymbolPicture = 3000.0;
constexpr double kSmallestSymbolPicture = 2.01;
// Brightness levels from this one on draw at full strength.
constexpr std::int32_t kCustomFullLevelFrom = 63569;
// The screen depth from which symbols take their colours.
constexpr std::int16_t kCustomColourScreenDepth = 8;

bool IsChartOrPrinting(const TSkyViewLayersInterface& view)
{
    return view.IsPrinting() || view.IsChartView();
}

// Whether the image holds more than 8 bits per pixel. Images are made in the
// screen's depth, so a screen of 8 bits or fewer counts as such an image
// whatever the image's own pixel size.
bool IsDeepImage(const TOffscreenImage& image)
{
    // Both the colour dimming and the choice of blending for scaled pictures depend on this test.
    return image.PixelBytes() > 1 && gScreenDepth > kCustomColourScreenDepth;
}

std::int32_t CustomPixelOf(std::int32_t subPixel)
{
    // Projected points carry 8 fraction bits: 2600 is pixel 10. The shift rounds downward, so -100
    // gives -1 and not 0, and positions just left of or above the image do not fall into its first
    // pixel.
    return subPixel >> 8;
}

} // namespace

// Hands each record of the visible runs that the limits let through, with
// its magnitude, to one of the layer's record operations: its drawing or its
// hit test. A limited walk ends a run at the first record stored fainter
// than the faint limit.
class TCustomObjectsLayer::RunVisitor : public TCellVisitor {
public:
    using RecordOperation = void (TCustomObjectsLayer::*)(const CustomObjectRecord&, std::int16_t);

    RunVisitor(TCustomObjectsLayer& layer, RecordOperation operation, bool limited)
        : layer_(layer), operation_(operation), limited_(limited)
    {
    }
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        const std::int16_t defaultMagnitude = layer_.catalogue_.DefaultMagnitude();
        // A remainder shorter than a record is ignored: 50 bytes give the records at 0 and 24, and
        // the last 2 bytes are not read.
        for (std::int32_t at = 0; at + kCustomLayerRecordSize <= byteCount; at += kCustomLayerRecordSize) {
            const CustomObjectRecord record = CustomObjectRecord::At(records + at);
            // Stopping here relies on each run being sorted from bright to faint by stored
            // magnitude. The stored value is tested, not the default: with a limit of 800, a
            // stored 850 ends the run, while the -9999 of an object without magnitude does not.
            if (limited_ && record.Magnitude() > layer_.faintLimit_) {
                break;
            }
            const std::int16_t magnitude = record.MagnitudeOr(defaultMagnitude);
            // Only objects that took the default magnitude can fail here. They are skipped singly,
            // since the default says nothing about the records behind them.
            if (limited_ && magnitude > layer_.faintLimit_) {
                continue;
            }
            (layer_.*operation_)(record, magnitude);
        }
    }

private:
    TCustomObjectsLayer& layer_;
    RecordOperation operation_;
    bool limited_;
};

// The type's catalogue must already exist, and it must outlive the layer, which refers to it
// without owning it.
TCustomObjectsLayer::TCustomObjectsLayer(TSkyStateLayersInterface& state, TCustomObjectsLayerType& type)
    : TCatalogueLayer(state, type, kFrameEquatorJ2000, true), catalogue_(*type.catalogue),
      labelThreshold_(kNoMoreLabels)
{
    options = std::make_unique<TCustomObjectsOptions>(type.id, type);
    options->SetDefaults();
    // The grid takes its columns, rows and edge tables from the catalogue, so that its cells are
    // the ones the catalogue's runs are stored under.
    AddCatalogueGrid(std::make_unique<TSphereGrid>(kFrameEquatorJ2000, catalogue_.Columns(), catalogue_.Rows(),
                                                   &catalogue_.GetEdgeTables(), &catalogue_));
}

TCustomObjectsLayer::~TCustomObjectsLayer()
{
    labelList_.reset();
}

const TCustomObjectsOptions& TCustomObjectsLayer::CustomOptions() const
{
    return static_cast<const TCustomObjectsOptions&>(*options);
}

std::int16_t TCustomObjectsLayer::GetSymbolSize(TSkyViewLayersInterface& symbolView, std::int16_t magnitude)
{
    const std::int32_t size =
        StarSizeFromMagnitude(symbolView.IsPrinting(), symbolView.GetPrintScale(), magnitude, referenceMagnitude_);
    // Capped before narrowing, since a larger size would turn negative in 16 bits.
    return static_cast<std::int16_t>(std::min<std::int32_t>(size, 32767));
}

// Hidden by option, by a quick redraw of a type that hides then, or by sky brightness. Smaller
// magnitudes are brighter, so the last test fails when even the brightest object is no brighter
// than the sky's limit; without a background layer kNoSkyLimit stands in.
bool TCustomObjectsLayer::IsShown(bool quick) const
{
    if (!options->shown || (quick && layerType->quickHide)) {
        return false;
    }
    const TSkyLayer* background = skyState->FindLayerEntry(kBackgroundLayerId);
    const std::int16_t skyLimit = background != nullptr ? background->GetSkyBrightnessLimit() : kNoSkyLimit;
    return catalogue_.Brightest() < skyLimit;
}

// Decides whether this drawing collects labels anew. A partial redraw with an unchanged drawing
// stamp leaves early with labelsOn_ false: the existing list is kept and drawn again, but no
// object is added to it a second time.
void TCustomObjectsLayer::AttachLabels(TSkyViewLayersInterface& drawnView, bool quick)
{
    labelsOn_ = false;
    const auto stamp = static_cast<std::int32_t>(skyState->GetDrawingStamp());
    const bool fullRedraw = drawnView.IsFullRedraw();
    if ((!fullRedraw && stamp == lastStamp_) || !IsShown(quick)) {
        return;
    }
    lastStamp_ = stamp;
    if (!fullRedraw && stamp == labelListStamp_) {
        return;
    }
    labelList_.reset();
    // The threshold belongs to the list just dropped. Resetting it lets every object be a
    // candidate until the new list reports a stricter value.
    labelThreshold_ = kEveryLabelWanted;
    const TCustomObjectsOptions& set = CustomOptions();
    if (!set.labelsShown) {
        // Leaves labelsOn_ false and the list null, so DrawSymbol offers no candidates.
        return;
    }
    labelList_ = std::make_unique<TLabelList>(std::clamp(set.labelCount, kFewestCustomLabels, kMostCustomLabels));
    labelListStamp_ = stamp;
    labelsOn_ = true;
}

void TCustomObjectsLayer::Draw(TSkyViewLayersInterface& drawnView, TOffscreenImage& drawnImage, const Rect16& update,
                               bool quick)
{
    AttachToView(drawnView);
    AttachLabels(drawnView, quick);
    ApplyLabelFont(drawnView.GetLabelScale());
    if (!IsShown(quick)) {
        return;
    }
    // The record operations take no image or view argument, so both must be set before the walk
    // starts.
    image = &drawnImage;
    drawnView_ = &drawnView;
    const bool printing = drawnView.IsPrinting();
    // Printing uses icons and star dots only, so neither pictures nor pixel values are needed.
    if (!printing) {
        LoadPictures(drawnImage);
        ComputeSymbolPixels(drawnImage, drawnView);
    }
    gDrawContext.SetForeColor(kCustomBlack);
    std::int16_t base = 0;
    std::int16_t scrolling = 0;
    // The call also fills base, which becomes the reference for star sizes in the walk and in the
    // labels below.
    faintLimit_ = skyState->GetMagnitudeLimits().DeepSkyLimitsForView(drawnView, base, scrolling);
    referenceMagnitude_ = base;
    // The smaller value is the brighter limit, so a bright sky can only reduce what is drawn.
    faintLimit_ = std::min(faintLimit_, GetSkyLimit());
    updateRect_ = update;
    TCatalogueLayer::Draw(drawnView, drawnImage, update, quick);
    // Drawn after the objects, because the walk fills the list and the labels should lie over the
    // symbols. The list may also be one kept from an earlier drawing with the same stamp.
    if (labelList_) {
        const TCustomObjectsOptions& set = CustomOptions();
        labelList_->Draw(
            drawnView, *GetTextTraits(),
            [this, &drawnView](std::int16_t magnitude) { return GetSymbolSize(drawnView, magnitude); },
            IsChartOrPrinting(drawnView) ? set.chartColour : set.colour);
    }
    if (!printing) {
        ReleasePictures();
    }
    // DrawSymbol dereferences this pointer, so it is valid only while Draw runs.
    drawnView_ = nullptr;
}

// Converts the colours to the image's pixel format once per drawing, so that plotting a symbol
// needs only a table lookup. Charts use black, screens of fewer than 8 bits white, and others the
// catalogue's colours.
void TCustomObjectsLayer::ComputeSymbolPixels(const TOffscreenImage& drawnImage,
                                              const TSkyViewLayersInterface& drawnView)
{
    if (IsChartOrPrinting(drawnView)) {
        symbolPixels_.fill(drawnImage.PixelValueFromRGB(kCustomBlack));
        return;
    }
    if (gScreenDepth < kCustomColourScreenDepth) {
        symbolPixels_.fill(drawnImage.PixelValueFromRGB(kCustomWhite));
        return;
    }
    // Brightness dims the colours only where the image has room for the
    // dimmed shades.
    const bool dimmed = IsDeepImage(drawnImage);
    for (std::size_t i = 0; i < symbolPixels_.size(); ++i) {
        const TRGBColour& colour = catalogue_.Colour(i);
        symbolPixels_[i] = drawnImage.PixelValueFromRGB(
            dimmed ? ScaleColourValue(colour, CustomOptions().brightness) : colour);
    }
}

void TCustomObjectsLayer::LoadPictures(TOffscreenImage& drawnImage)
{
    if (catalogue_.ResourceFile() == 0) {
        return;
    }
    for (std::int32_t symbol = 0; symbol < static_cast<std::int32_t>(kCustomSymbolCount); ++symbol) {
        // Slots are null for symbols without a picture. The ids follow the symbol number, so
        // symbol 9 loads 'PICT' 17009 from the companion file.
        if (TPicture* picture = catalogue_.PictureSlot(symbol)) {
            picture->Load(kCustomPictureType, static_cast<std::int16_t>(kSymbolPictureBase + symbol), TPicture::kFull,
                          &drawnImage, catalogue_.ResourceFile());
        }
    }
}

void TCustomObjectsLayer::ReleasePictures()
{
    for (std::int32_t symbol = 0; symbol < static_cast<std::int32_t>(kCustomSymbolCount); ++symbol) {
        if (TPicture* picture = catalogue_.PictureSlot(symbol)) {
            picture->Release();
        }
    }
}

// Walks the visible cells and draws their records. On screen the walk runs with the image's pixels
// open for direct writing; printing goes without this, and the condition must be the same on both
// sides to keep the calls paired.
void TCustomObjectsLayer::PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& drawnView,
                                           const Rect16& /*update*/)
{
    const bool printing = drawnView.IsPrinting();
    if (!printing) {
        image->BeginPixelAccess();
    }
    TSkyGridCells cells(grid);
    RunVisitor drawer(*this, &TCustomObjectsLayer::DrawRecord, CustomOptions().limitByMagnitude);
    catalogue_.VisitAll(cells, drawer);
    if (!printing) {
        image->EndPixelAccess();
    }
}

void TCustomObjectsLayer::DrawRecord(const CustomObjectRecord& record, std::int16_t magnitude)
{
    LongPoint point;
    // A direction the projection rejects is neither drawn nor reported to the object tests.
    if (!projection->SkyToScreenTested(kFrameEquatorJ2000, record.GetDirection(), point)) {
        return;
    }
    const std::int32_t h = CustomPixelOf(point.h);
    const std::int32_t v = CustomPixelOf(point.v);
    // The object's own pixel decides, with right and bottom exclusive. Adjoining update areas thus
    // never both claim an object, and a symbol centred outside is skipped even if part of it would
    // reach in.
    if (h < updateRect_.left || h >= updateRect_.right || v < updateRect_.top || v >= updateRect_.bottom) {
        return;
    }
    if (DrawSymbol(point, record, magnitude)) {
        LPascalString255 text;
        catalogue_.GetObjectName(record, text);
        Point16 labelPoint;
        if (projection->SkyToScreenShort(kFrameEquatorJ2000, record.GetDirection(), labelPoint)) {
            // The list answers with the magnitude a later object must beat, so names of fainter
            // objects are no longer fetched. The list exists here because DrawSymbol returns true
            // only when it does.
            labelThreshold_ = labelList_->Add(labelPoint, text, magnitude, false);
        }
    }
    // Runs for every object inside the update area, whether or not it is a label candidate.
    TestDrawnObject(record, magnitude, point);
}

void TCustomObjectsLayer::TestDrawnObject(const CustomObjectRecord& record, std::int16_t magnitude,
                                          const LongPoint& point)
{
    TPlugInManagerInterface* manager = ActiveObjectTests();
    // Without active object tests there is nothing to fill in, which keeps the usual drawing
    // cheap.
    if (manager == nullptr) {
        return;
    }
    PlugInObjectRecord object;
    InitPlugInObjectRecord(object);
    const FixedVector3 direction = record.GetDirection();
    object.direction[0] = direction.x;
    object.direction[1] = direction.y;
    object.direction[2] = direction.z;
    object.identityCode = DirectionIdentityCode(direction);
    object.layerId = id;
    object.catalogueNumber = record.Number();
    object.typeCode = record.Category();
    object.kind = record.Symbol();
    // The magnitude after the default was applied, not the stored one, so the marker is passed on
    // only if it is itself the catalogue's default.
    object.magnitude = magnitude;
    object.screenV = static_cast<std::int16_t>(CustomPixelOf(point.v));
    object.screenH = static_cast<std::int16_t>(CustomPixelOf(point.h));
    manager->TestDrawnObject(object);
}

// Draws one object in the manner of the view: icons when printing, otherwise a star, a picture or
// a pixel symbol. The result tells whether the object should be offered as a label, not whether
// something was drawn.
bool TCustomObjectsLayer::DrawSymbol(const LongPoint& point, const CustomObjectRecord& record,
                                     std::int16_t magnitude)
{
    const bool candidate = labelsOn_ && labelList_ && magnitude < labelThreshold_;
    const std::int32_t symbol = record.Symbol();
    TSkyViewLayersInterface& drawnView = *drawnView_;
    if (drawnView.IsPrinting()) {
        if (symbol == kStarSymbol) {
            DrawStarDot(*image, point.v, point.h, GetSymbolSize(drawnView, magnitude));
            return candidate;
        }
        gDrawContext.SetForeColor(kCustomBlack);
        // At label scale 1 the icon is 32 pixels wide and starts 16 pixels left of and above the
        // object; at scale 2 it is 64 wide and starts 32 before it.
        const auto side = static_cast<std::int32_t>(kCustomIconSide * drawnView.GetLabelScale());
        const std::int32_t left = CustomPixelOf(point.h) - side / 2;
        const std::int32_t top = CustomPixelOf(point.v) - side / 2;
        // Only eight icons exist, so picture symbols share them: symbol 12 prints with icon 1004.
        gDrawContext.DrawIcon(static_cast<std::int16_t>(kCustomSymbolIconBase + (symbol & 7)),
                              platform::ToolboxRect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                                                    static_cast<std::int16_t>(top + side),
                                                    static_cast<std::int16_t>(left + side)});
        return candidate;
    }
    if (symbol == kStarSymbol) {
        // Stars are drawn with the direct pixel access closed. It must be opened again afterwards,
        // because the rest of the walk writes pixels and PrepareCatalogue closes it at the end.
        image->EndPixelAccess();
        if (drawnView.IsChartView()) {
            DrawStarDot(*image, point.v, point.h, GetSymbolSize(drawnView, magnitude));
        } else {
            DrawStar(*image, point.v, point.h, magnitude, referenceMagnitude_, false, 0);
        }
        image->BeginPixelAccess();
        return candidate;
    }
    // The pixel symbol stands in whenever no picture could be drawn, including one that would be
    // too large.
    if (!DrawPictureSymbol(point, symbol)) {
        DrawPixelSymbol(CustomPixelOf(point.h), CustomPixelOf(point.v), symbol);
    }
    return candidate;
}

void TCustomObjectsLayer::DrawPixelSymbol(std::int32_t h, std::int32_t v, std::int32_t symbol)
{
    // Uses the same low three bits as CustomSymbolPixels, so that shape and colour belong to the
    // same symbol: 12 takes both from entry 4.
    const std::uint32_t value = symbolPixels_[static_cast<std::size_t>(symbol & 7)];
    for (const CustomSymbolPixel& pixel : CustomSymbolPixels(symbol)) {
        image->PutPixel(h + pixel.dx, v + pixel.dy, value);
    }
}

// Draws the symbol's picture centred on the object, at its own size or scaled with the view.
// Returns false without having drawn anything, so the caller can fall back.
bool TCustomObjectsLayer::DrawPictureSymbol(const LongPoint& point, std::int32_t symbol)
{
    TPicture* picture = catalogue_.PictureSlot(symbol);
    if (picture == nullptr || symbol == kStarSymbol || picture->GetPixMap() == nullptr ||
        image->GetBaseAddress() == nullptr) {
        return false;
    }
    TOffscreenImage* source = picture->GetPixMap();
    // Black serves as the key colour of both blits, taken in the pixel format of the target image.
    const std::uint32_t key = image->PixelValueFromRGB(kCustomBlack);
    const std::int32_t brightness = CustomOptions().brightness;
    // A brightness of 63570 or more becomes full brightness, while 63569 is still passed as it is.
    const std::int32_t level = brightness > kCustomFullLevelFrom ? kCustomFullBrightness : brightness;
    const platform::ToolboxRect& frame = picture->GetFrame();
    const std::int32_t width = frame.right - frame.left;
    const std::int32_t height = frame.bottom - frame.top;
    const std::int32_t h = CustomPixelOf(point.h);
    const std::int32_t v = CustomPixelOf(point.v);
    // Without a scale the picture keeps its size: 40 pixels wide at h = 100, its left edge is at
    // 80.
    if (catalogue_.SymbolScale() <= 0.0) {
        platform::ToolboxRect sourceRect = frame;
        const platform::ToolboxPoint offset{static_cast<std::int16_t>(v - height / 2),
                                            static_cast<std::int16_t>(h - width / 2)};
        BlitRectKeyed(image, image->GetBaseAddress(), offset, source, source->GetBaseAddress(), sourceRect, key,
                      level);
        return true;
    }
    // The picture grows as the view zooms in. With a view scale of 2000 and a symbol scale of 500
    // the ratio is 4, and a picture 20 pixels wide is drawn 80 wide.
    const double ratio = projection->GetScale() / catalogue_.SymbolScale();
    double across = ratio * width;
    double down = ratio * height;
    if (std::fabs(across) > kLargestSymbolPicture || std::fabs(down) > kLargestSymbolPicture) {
        return false;
    }
    // Keeps a tiny picture from collapsing to no width when its edges are cut to whole pixels. At
    // h = 100, a width of 0.5 becomes 2.01, with edges 98.995 and 101.005 cut to 98 and 101.
    across = std::max(across, kSmallestSymbolPicture);
    down = std::max(down, kSmallestSymbolPicture);
    const auto top = static_cast<std::int32_t>(v - down * 0.5);
    const auto left = static_cast<std::int32_t>(h - across * 0.5);
    const auto right = static_cast<std::int32_t>(across * 0.5 + h);
    const auto bottom = static_cast<std::int32_t>(down * 0.5 + v);
    // Whole pixels to 16.16 fixed point: 100 becomes 0x00640000. Shifting as unsigned keeps the
    // bit pattern of negative corners, so -1 becomes 0xFFFF0000.
    const auto fixed = [](std::int32_t pixels) { return static_cast<Fixed16>(static_cast<std::uint32_t>(pixels) << 16); };
    const FixedPoint topLeft{fixed(top), fixed(left)};
    const FixedPoint topRight{fixed(top), fixed(right)};
    const FixedPoint bottomLeft{fixed(bottom), fixed(left)};
    BlitQuad(image, image->GetBaseAddress(), topLeft, topRight, bottomLeft, source, source->GetBaseAddress(),
             picture->GetFixedFrame(), picture->GetRowTable(), 1, key, IsDeepImage(*image) ? kBlitBlend : kBlitKeyed,
             level, 0, 0, false);
    return true;
}

// Finds the object nearest to a screen point by visiting the records of the grid's visible cells.
// The distance is set on a miss too, to kNoHitDistance.
std::unique_ptr<TSkyObjectSelection> TCustomObjectsLayer::FindInCatalogue(TSphereGrid& grid, Point16 point,
                                                                          std::int32_t& distance)
{
    nearestDistance_ = kNoHitDistance;
    // The point is turned into the frame of the records once, so each record can be compared
    // without being projected.
    projection->ScreenToSky(point, kFrameEquatorJ2000, target_);
    std::int16_t base = 0;
    std::int16_t scrolling = 0;
    // Worked out again as in Draw, so that with the magnitude limit on, objects too faint to be
    // shown are not picked. It uses the attached view, since drawnView_ is null outside Draw.
    faintLimit_ = std::min(skyState->GetMagnitudeLimits().DeepSkyLimitsForView(*view, base, scrolling), GetSkyLimit());
    TSkyGridCells cells(grid);
    RunVisitor finder(*this, &TCustomObjectsLayer::KeepIfNearest, CustomOptions().limitByMagnitude);
    catalogue_.VisitAll(cells, finder);
    distance = nearestDistance_;
    if (nearestDistance_ == kNoHitDistance) {
        return nullptr;
    }
    return MakeSelection(nearest_);
}

void TCustomObjectsLayer::KeepIfNearest(const CustomObjectRecord& record, std::int16_t magnitude)
{
    // The length of the cross product grows with the sine of the angle between the directions,
    // which orders near objects by distance without any trigonometry.
    const std::int32_t sine = FixedVectorLength(FixedCrossProduct(record.GetDirection(), target_));
    // At equal distance the brighter object wins. The kept record gets the default magnitude too,
    // so that both sides compare like values.
    if (sine < nearestDistance_ ||
        (sine == nearestDistance_ && magnitude < nearest_.MagnitudeOr(catalogue_.DefaultMagnitude()))) {
        nearest_ = record;
        nearestDistance_ = sine;
    }
}

std::unique_ptr<TSkyObjectSelection> TCustomObjectsLayer::MakeSelection(const CustomObjectRecord& record)
{
    return catalogue_.NewSelection(record);
}

void TCustomObjectsLayer::ResetObjectIterator()
{
    // The search position lives in the catalogue, so without this call NextObject goes on behind
    // the last hit.
    catalogue_.ResetFind();
}

std::unique_ptr<TSkyObjectSelection> TCustomObjectsLayer::NextObject(TFinderInterface& finder)
{
    // Tested on each call, before the catalogue's search position is touched.
    if (!layerType->IsFindCategory(finder)) {
        return nullptr;
    }
    return catalogue_.FindNextByName(finder);
}

bool TCustomObjectsLayer::HasSkyObjects() const
{
    return true;
}
