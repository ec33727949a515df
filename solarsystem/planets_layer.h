#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "astro/ports/solar_system_display.h"
#include "skydata/layers/sky_layer.h"

class TCometOptions;
class THorizonOptions;
class TPlanetsLayerType;
class TSolarBody;

// The draw items of one drawing pass, sorted far to near.
using TBodyDrawList = std::vector<TBodyDrawItem>;

// The largest distance a body may lie from a point, in pixels (exclusive),
// to be found there.
inline constexpr std::int32_t kPlanetHitPixels = 10;
// Find searches the bodies before the layers of search order 3000 and 10000.
inline constexpr std::int32_t kPlanetsSearchOrder = 1000;

// The solar system in one sky: its own planet, horizon and comet sets (the
// planet set is the base's), the draw list of the current pass, and the
// state's bodies in the order Find walks them.
class TPlanetsLayer : public TSkyLayer {
public:
    TPlanetsLayer(TSkyStateLayersInterface& state, TPlanetsLayerType& type);
    ~TPlanetsLayer() override;

    // Draws the draw list that DrawBodies made, far to near, after the
    // orbits of the children of bodies that have no draw item; then the list
    // goes.
    void Draw(TSkyViewLayersInterface& skyView, TOffscreenImage& image, const Rect16& update, bool quick) override;
    // The planet or the comet set shown, unless a quick redraw is asked and
    // the type's quick-hide byte (which hides both) is set.
    bool IsShown(bool quick) const override;
    // The nearest body within kPlanetHitPixels; its distance is the pixel
    // distance times the angle of one pixel, the unit of every layer.
    std::unique_ptr<TSkyObjectSelection> FindObjectAt(TSkyViewLayersInterface& skyView, Point16 point,
                                                      std::int32_t& distance) override;
    void ResetObjectIterator() override;
    // The next body of the body list whose name matches, after the last
    // found; none once after the last match, then from the first again.
    std::unique_ptr<TSkyObjectSelection> NextObject(TFinderInterface& finder) override;
    bool HasSkyObjects() const override;
    // The three sets into the type's current sets, with the type's
    // quick-hide bytes.
    void SyncOptions() override;
    // The planet set as the base copies it; the horizon and the comet set
    // from the layer's own, with the type's quick-hide bytes.
    std::unique_ptr<TOptionSet> StoredCopy(const TOptionSet& typeSet) const override;
    void TakeStoredCopy(const TOptionSet& typeSet, const TOptionSet& stored) override;
    void TakeOptions(bool take) override;
    // Horizon set, comet set, then the planet set.
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& itemText) override;
    bool ObeyCommand(std::int32_t command) override;

    // Collects the draw list of a pass: every body to be drawn, positioned,
    // sorted far to near, and the tables of orbit parents and drawn bodies.
    // Nothing when both sets are hidden or the list cannot be built.
    void DrawBodies(TSkyViewLayersInterface& skyView, TOffscreenImage& image, const Rect16& update, bool quick);
    // With the see-through horizon, draws the body the observer stands on
    // ahead of the guides and takes it off the list.
    void DrawGroundBody(TSkyViewLayersInterface& skyView, TOffscreenImage& image, const Rect16& update, bool quick);
    // The sky state's bodies, in Find's order.
    void SetBodyList(std::vector<TSolarBody*> bodies);
    // The bodies of the tree from its root, parents before their children.
    void SetBodyTree(TSolarBody& root);
    std::size_t BodyCount() const { return bodyList_.size(); }

    TPlanetsLayerType& PlanetsType() const;
    // The draw list of the pass under way; null outside a pass.
    const TBodyDrawList* GetDrawList() const { return drawList_.get(); }

    std::unique_ptr<THorizonOptions> horizonOptions;
    std::unique_ptr<TCometOptions> cometOptions;

private:
    void DrawSolarBody(TSkyViewLayersInterface& skyView, const TBodyDrawItem& item, const Rect16& update,
                       bool quick);
    void ReleasePass();

    std::unique_ptr<TBodyDrawList> drawList_;
    // Indexed by node serial: the body with a child whose orbit shows, and
    // the body with a draw item.
    std::vector<TSolarBody*> orbitParents_;
    std::vector<TSolarBody*> drawnBodies_;
    std::vector<TSolarBody*> bodyList_;
    std::size_t searchPosition_ = 0;
};

// Sorts a draw list far to near: the greatest key first.
void SortFarToNear(TBodyDrawList& list);
