#pragma once

#include <vector>

#include "tools/databuild/milky_way_outlines.h"

// Pieces of faint-light outlines tile the sky only when the two sides of
// every border they share pass through the same vertices. Drawn on a screen,
// each vertex lands on a whole pixel: a vertex that one side has and the
// other lacks bends that side's outline away from the other's by up to half
// a pixel, and the pixels between them stay unpainted. Outlines meet so
// along the cuts that split the band into pieces (where one side often has
// vertices the other lacks) and along the cell edges that cut them again.

// Vertices closer than this, in degrees, are one vertex; pieces cut along
// the same cell edge meet this closely.
inline constexpr double kSameVertexDistance = 1e-7;
// A vertex of a source outline closer than this to another outline's edge,
// in degrees, lies on that edge: the outlines miss their neighbours by up to
// about a hundredth of a degree along the cuts.
inline constexpr double kSharedBorderDistance = 0.015;

// Gives the outlines common vertices along the borders they share: vertices
// within kSameVertexDistance of one another take the first one's position,
// and every vertex within borderDistance of an edge of another outline
// (other than that edge's ends) is added to the edge, in order along it.
// Right ascensions may be unwrapped within each outline; an added vertex
// takes the unwrapping of the outline it joins. Outlines left with fewer
// than three vertices are emptied.
void ShareBorderVertices(std::vector<OutlinePolygon>& outlines, double borderDistance);
