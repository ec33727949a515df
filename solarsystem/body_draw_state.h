#pragma once

#include <cstdint>

class TOffscreenImage;
class TPlanetsLayer;
class TSkyViewLayersInterface;
class TSolarBody;

// The body being drawn: bodies are drawn one after another on the one
// drawing thread, so one record serves them all. PrepareBodyDrawing fills
// it at the start of each body's drawing.
struct BodyDrawState {
    // The image the planets layer draws into.
    TOffscreenImage* image = nullptr;
    // The body's screen point.
    std::int32_t centreV = 0;
    std::int32_t centreH = 0;
    // The disc's diameter and radius in pixels.
    std::uint32_t size = 0;
    std::uint32_t halfSize = 0;
    // Julian centuries of dynamical time of the drawing.
    double time = 0.0;
    // A quick redraw that leaves out details (the planet set's "less detail
    // while scrolling"), and one that leaves out the scenery.
    bool lessDetail = false;
    bool hideScenery = false;
};

inline BodyDrawState gBodyDrawState;

// Fills the record for the body at the screen point (v, h) and time T, its
// size from the projection of the view the body is drawn in; the quick
// flags follow the planets layer type's quick-hide bytes.
void PrepareBodyDrawing(TSolarBody& body, std::int32_t centreV, std::int32_t centreH, double T, bool quick);

// The view the body is being drawn in; 'nilP' when it is not being drawn.
TSkyViewLayersInterface& BodyDrawingView(const TSolarBody& body);
// The planets layer of the view's sky state; 'nilP' when it has none.
TPlanetsLayer& ViewPlanetsLayer(TSkyViewLayersInterface& view);
