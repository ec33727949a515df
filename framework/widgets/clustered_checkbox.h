#pragma once

#include <cstdint>

#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/core/pascal_string.h"
#include "framework/panes/view.h"

class LCheckBox;

// A group box whose title is a check box: an etched frame whose top edge,
// 8 pixels below the view's top, leaves a gap from 9 pixels in for the
// check box's width. Built only as part of a clustered checkbox.
class TCheckboxGroupBase : public LView {
public:
    TCheckboxGroupBase(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit TCheckboxGroupBase(LStream& stream);

    void DrawSelf() override;

    LCheckBox* GetCheckBox() const { return checkBox_; }

protected:
    void SetCheckBox(LCheckBox* checkBox) { checkBox_ = checkBox; }

private:
    LCheckBox* checkBox_ = nullptr;
};

// A group box whose title check box switches the panes inside it: while it
// is on every other subpane is enabled, while it is off disabled. The check
// box has the cluster's pane id as its pane id and value message; the
// cluster passes that message on to its own listeners, with the same
// parameter (a pointer to the check box's value).
//
// Layout record after the view record: the initial state (1 byte, 0 off,
// any other value on), the title's text traits id (16-bit) and the title
// (length-prefixed). Subpanes read after it from the layout are made after
// the check box has set the cluster's state: whoever sets the panel up sets
// the state again.
class TClusteredCheckbox : public TCheckboxGroupBase, public LListener, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("CChe");
    // The check box's place and height, and the width it adds to its title.
    static constexpr std::int16_t kCheckBoxLeft = 11;
    static constexpr std::int16_t kCheckBoxHeight = 20;
    static constexpr std::int16_t kCheckBoxExtraWidth = 24;

    TClusteredCheckbox(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool checked,
                       const LPascalString& title, std::int16_t textTraitsID);
    explicit TClusteredCheckbox(LStream& stream);

    // Sets the check box (which broadcasts a change) and then the cluster.
    void SetValue(std::int32_t value) override;
    virtual void UpdateCluster();
    void ListenToMessage(std::int32_t message, void* param) override;

private:
    void MakeCheckBox(bool checked, const LPascalString& title, std::int16_t textTraitsID);
};
