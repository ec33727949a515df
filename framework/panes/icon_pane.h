#pragma once

#include <cstdint>

#include "framework/panes/pane.h"

// A pane that shows a colour icon scaled into its frame. A pane whose user
// constant is kGreyedUserCon draws with a grey foreground.
//
// Layout record after the pane record: icon id (16-bit).
class LIconPane : public LPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("icnp");
    static constexpr std::int32_t kGreyedUserCon = 7809;

    LIconPane(const SPaneInfo& info, std::int16_t iconID);
    explicit LIconPane(LStream& stream);

    void DrawSelf() override;
    // Stores the id and refreshes.
    virtual void SetIconID(std::int16_t iconID);
    std::int16_t GetIconID() const { return iconID_; }

private:
    std::int16_t iconID_ = 0;
};
