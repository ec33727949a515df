#pragma once

#include <cstdint>

#include "framework/core/class_registry.h"
#include "framework/commands/commander.h"

class LStream;

// An invisible commander over the text-entry panes that a layout builds
// after it: they become its subcommanders, and their order is the tab
// order. Tab moves the target to the next one that takes the focus,
// Shift-Tab to the one before, wrapping at both ends. A subcommander takes
// the focus by answering true to kCmdTabSelect.
class LTabGroup : public virtual LRegistrable, public LCommander {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("tabg");

    // Under the default super-commander (the stream holds no record), or
    // under the one given; either way it becomes its super-commander's
    // latent subcommander, so the window hands it the focus when activated.
    explicit LTabGroup(LStream& stream);
    explicit LTabGroup(LCommander* superCommander);

    // Tab without the Alt or Control bits rotates (Shift backwards) and is
    // handled; any other key goes up the chain.
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;
    // A tab group that becomes the target hands the focus straight on.
    void BecomeTarget() override;

    // Offers kCmdTabSelect to the subcommanders in turn, starting after (or
    // before) the one on duty, or at the end when none is; the first that
    // accepts becomes the target. The one on duty is asked last. Nothing
    // changes when none accepts.
    virtual void RotateTarget(bool backwards);
    // The first subcommander on duty; null when none is.
    virtual LCommander* GetOnDutySub() const;

private:
    void BecomeLatentSub();
};
