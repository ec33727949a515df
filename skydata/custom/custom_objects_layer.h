#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "skydata/custom/custom_object_record.h"
#include "skydata/layers/catalogue_layer.h"

class TCustomCatalogue;
class TCustomObjectsLayerType;
class TCustomObjectsOptions;
class TLabelList;

// The objects of one custom catalogue in one sky: pixel symbols in the
// catalogue's colours, star sprites and pictures, icons when printing, the
// brightest objects' names as labels; the object nearest a point for hit
// tests and the catalogue's search for Find.
class TCustomObjectsLayer : public TCatalogueLayer {
public:
    TCustomObjectsLayer(TSkyStateLayersInterface& state, TCustomObjectsLayerType& type);
    ~TCustomObjectsLayer() override;

    void Draw(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update, bool quick) override;
    std::int16_t GetSymbolSize(TSkyViewLayersInterface& view, std::int16_t magnitude) override;
    // Shown, not hidden by a quick redraw, and the catalogue's brightest
    // object within the sky's limit.
    bool IsShown(bool quick) const override;
    void ResetObjectIterator() override;
    // The catalogue's next find when the finder's kind takes this type.
    std::unique_ptr<TSkyObjectSelection> NextObject(TFinderInterface& finder) override;
    bool HasSkyObjects() const override;
    // Draws the runs of the visible cells.
    void PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& view, const Rect16& update) override;
    // The object nearest the point, among those the limits let through.
    std::unique_ptr<TSkyObjectSelection> FindInCatalogue(TSphereGrid& grid, Point16 point,
                                                         std::int32_t& distance) override;

    std::unique_ptr<TSkyObjectSelection> MakeSelection(const CustomObjectRecord& record);

    const TLabelList* Labels() const { return labelList_.get(); }
    std::int16_t FaintLimit() const { return faintLimit_; }

private:
    class RunVisitor;

    // Draws one record that the limits let through.
    void DrawRecord(const CustomObjectRecord& record, std::int16_t magnitude);
    // Keeps the record when it is the nearest yet to the hit test's target.
    void KeepIfNearest(const CustomObjectRecord& record, std::int16_t magnitude);

    const TCustomObjectsOptions& CustomOptions() const;
    // The label-list step of attaching to a view, done only when drawing so
    // that a hit test between a change and the next drawing leaves that
    // drawing its labels.
    void AttachLabels(TSkyViewLayersInterface& drawnView, bool quick);
    void ComputeSymbolPixels(const TOffscreenImage& drawnImage, const TSkyViewLayersInterface& drawnView);
    void LoadPictures(TOffscreenImage& drawnImage);
    void ReleasePictures();
    // Draws the object's symbol at the 24.8 point; answers whether it is a
    // label candidate.
    bool DrawSymbol(const LongPoint& point, const CustomObjectRecord& record, std::int16_t magnitude);
    void DrawPixelSymbol(std::int32_t h, std::int32_t v, std::int32_t symbol);
    bool DrawPictureSymbol(const LongPoint& point, std::int32_t symbol);
    void TestDrawnObject(const CustomObjectRecord& record, std::int16_t magnitude, const LongPoint& point);

    std::array<std::uint32_t, 8> symbolPixels_{};
    CustomObjectRecord nearest_;
    std::int32_t nearestDistance_ = kNoHitDistance;
    FixedVector3 target_{};
    TCustomCatalogue& catalogue_;
    std::int16_t referenceMagnitude_ = 0;
    std::int16_t faintLimit_ = 0;
    Rect16 updateRect_{};
    std::unique_ptr<TLabelList> labelList_;
    bool labelsOn_ = false;
    std::int16_t labelThreshold_;
    std::int32_t labelListStamp_ = -1;
    std::int32_t lastStamp_ = -1;
    TSkyViewLayersInterface* drawnView_ = nullptr;
};
