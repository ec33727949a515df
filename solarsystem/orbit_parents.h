#pragma once

#include <cstdint>
#include <vector>

class TSkyViewLayersInterface;
class TSolarBody;

// The orbit of the body is drawn: the option set of its kind in its sky
// state's planets layer (the comet set for a comet, else the planet set) is
// shown and the body's own show-orbit flag is set.
bool ShowsOrbit(const TSolarBody& body);

// Walks the body's subtree: each body's entry of the table (indexed by node
// serial) is cleared, then set to the body when one of its children shows
// its orbit. Serials outside the table are left alone.
void MarkOrbitParents(TSolarBody& body, std::vector<TSolarBody*>& table);

// The largest node serial in the body's subtree.
std::int32_t LargestBodySerial(const TSolarBody& body);

// Passes of a child orbit: the part beyond the parent (drawn before the
// parent), the part in front of it (after), and the whole orbit.
inline constexpr int kOrbitsBeyondPass = 1;
inline constexpr int kOrbitsInFrontPass = 2;
inline constexpr int kWholeOrbitPass = kOrbitsBeyondPass | kOrbitsInFrontPass;

// The orbits of a body's children around its drawing: prepared, drawn
// beyond the body (pass 1) and in front of it (pass 2), then released. With
// the planet set's enhanced orbits each child that shows its orbit gets an
// orbit path for the drawing; otherwise the passes draw fast orbits. The
// observer, when set, hears of each step (tests watch the order through
// it).
enum class EChildOrbitStep { kPrepare, kDraw, kRelease };
using ChildOrbitObserver = void (*)(EChildOrbitStep step, const TSolarBody& body, int pass);
inline ChildOrbitObserver gChildOrbitObserver = nullptr;

void PrepareChildOrbits(TSolarBody& body, TSkyViewLayersInterface& view, double T);
void DrawChildOrbits(TSolarBody& body, TSkyViewLayersInterface& view, double T, int pass);
// Every child's orbit path is deleted, also one made before the enhanced
// option was switched off.
void ReleaseChildOrbits(TSolarBody& body);
