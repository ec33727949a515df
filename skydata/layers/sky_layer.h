#pragma once

#include <cstdint>
#include <memory>

#include "astro/rect_geometry.h"
#include "framework/core/pascal_string.h"
#include "skydata/layers/hit_rule.h"

class LTextStyle;
class TFinderInterface;
class TOffscreenImage;
class TOptionSet;
class TReferenceFrames;
class TSkyLayerType;
class TSkyObjectSelection;
class TSkyProjection;
class TSkyStateLayersInterface;
class TSkyViewLayersInterface;

// The search order of a layer that sets none.
inline constexpr std::int32_t kDefaultSearchOrder = 10000;
// The distance of no candidate at all.
inline constexpr std::int32_t kNoHitDistance = 2147483647;
// The sky limit of a sky that lets every magnitude through.
inline constexpr std::int16_t kNoSkyLimit = 32767;

// The per-sky instance of a layer type: the sky document's copy of the
// layer's options, the drawing into a sky view, hit tests, Find and the
// menu commands of the options.
class TSkyLayer {
public:
    // Copies sub-id and id from the type; search order 10000; no view yet.
    TSkyLayer(TSkyStateLayersInterface& state, TSkyLayerType& type);
    TSkyLayer(const TSkyLayer&) = delete;
    TSkyLayer& operator=(const TSkyLayer&) = delete;
    virtual ~TSkyLayer();

    // Draws the layer into the view's image; quick in quick redraws.
    virtual void Draw(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update,
                      bool quick) = 0;
    // Begins the work of the coming Draw that does not need the layers
    // under this one drawn, such as placing a catalogue's stars on the
    // drawing threads, so that it runs while they are drawn. Called for
    // every layer over the bottom one, in order, with Draw's arguments,
    // once the bottom layer (the sky's background, whose colours and limit
    // the others read) is drawn; the Draw that follows ends the work.
    // Nothing by default.
    virtual void StartDrawing(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update,
                              bool quick);
    // Ends the work StartDrawing began when its Draw will not come: the
    // drawing failed before it. Nothing by default.
    virtual void AbandonStartedDrawing();
    // The diameter in pixels of the symbol the layer draws for an object of
    // the magnitude (x 100) in the view; 0 for a layer without symbols.
    virtual std::int16_t GetSymbolSize(TSkyViewLayersInterface& view, std::int16_t magnitude);
    // Shown, and not left out of a quick redraw by the type's quick-hide
    // flag; a layer without options is shown.
    virtual bool IsShown(bool quick) const;
    // The object at the point and its distance (1.31 angle); the base finds
    // none at kNoHitDistance.
    virtual std::unique_ptr<TSkyObjectSelection> FindObjectAt(TSkyViewLayersInterface& view, Point16 point,
                                                              std::int32_t& distance);
    // The objects a click at the point may hit, for the view to choose among
    // by the hit rule; the base offers FindObjectAt's object alone.
    virtual THitCandidates FindHitCandidates(TSkyViewLayersInterface& view, Point16 point);
    virtual void ResetObjectIterator();
    virtual std::unique_ptr<TSkyObjectSelection> NextObject(TFinderInterface& finder);
    virtual bool HasSkyObjects() const;
    // The faintest magnitude x 100 that the sky's brightness lets through,
    // as the background layer worked it out in its latest drawing;
    // kNoSkyLimit for every other layer.
    virtual std::int16_t GetSkyBrightnessLimit() const;
    // The layer's options into the type's current set, with the type's
    // quick-hide flag.
    virtual void SyncOptions();
    // A copy of the type's set as SyncOptions would leave it, the layer's
    // options synced into the copy while the type's set stays as it is;
    // null when the set is none of the layer's type's current sets.
    virtual std::unique_ptr<TOptionSet> StoredCopy(const TOptionSet& typeSet) const;
    // A stored copy of the type's set (as StoredCopy makes it, or as a
    // document holds it) into the layer's options, as TakeOptions(false)
    // takes the type's set; nothing when the set is none of the layer's
    // type's current sets.
    virtual void TakeStoredCopy(const TOptionSet& typeSet, const TOptionSet& stored);
    // The type's current set into the layer's options; with take set, the
    // set's quick-hide flag into the type.
    virtual void TakeOptions(bool take);
    virtual LTextStyle* GetTextTraits() const;
    virtual void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                   LPascalString255& itemText);
    virtual bool ObeyCommand(std::int32_t command);
    virtual void AttachToView(TSkyViewLayersInterface& view);

    // Prepares the drawing layer's text for labels at the scale.
    void ApplyLabelFont(double scale) const;

    std::int32_t subId;
    std::int32_t searchOrder = kDefaultSearchOrder;
    std::unique_ptr<TOptionSet> options;
    std::int32_t id;
    TSkyStateLayersInterface* skyState;
    TSkyProjection* projection = nullptr;
    TSkyViewLayersInterface* view = nullptr;
    TReferenceFrames* frames = nullptr;
    TSkyLayerType* layerType;

protected:
    // The layer's options and the type's quick-hide flag into the set; a
    // layer without options leaves it as it is.
    virtual void SyncInto(TOptionSet& set) const;
};
