#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "astro/core/fixed_vector.h"
#include "framework/application/periodical.h"
#include "platform/toolbox_geometry.h"

class TSkyObjectSelection;

// Finds the sky object under the resting pointer in any sky view of the
// program, between events. It plays the object's own event sound when the
// pointer reaches an object of another sound, while the program is in
// front, and tells the plug-in manager, when there is one, what lies under
// the pointer. The application object makes it and deletes it; it idles
// from its construction.
class THoverIdentifier : public LPeriodical {
public:
    THoverIdentifier();
    ~THoverIdentifier() override;

    // One pass: identifies again only when the pointer, the sky's reference
    // frames or the direction under the pointer changed.
    void SpendTime(const platform::ToolboxEvent& event) override;

    // The object identified last (a sky point where nothing was hit); null
    // before the first identification.
    const TSkyObjectSelection* GetIdentifiedObject() const { return identified_.get(); }

private:
    // The reference frames' change count at the last pass; none before it.
    std::optional<std::uint32_t> lastFramesChangeCount_;
    platform::ToolboxPoint lastPointer_ {-1, -1};
    std::int16_t lastSoundId_ = -1;
    std::unique_ptr<TSkyObjectSelection> identified_;
    FixedVector3 lastDirection_ {};
};
