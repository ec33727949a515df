#pragma once

#include <cstdint>

#include "framework/controls/control.h"
#include "platform/pictures.h"

// A button drawn as a colour icon, with a second icon shown while it is
// pressed. A click broadcasts the value message with the unchanged value.
// The two icons are loaded on first use and kept until the ids change.
//
// Layout record after the control record: normal and pushed colour-icon ids
// (16-bit each). Ids 0, 1 and 2 in a layout stand for the alert icons stop,
// note and caution (kStopIconID, kNoteIconID, kCautionIconID).
class LIconPushButton : public LControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("cicn");
    static constexpr std::int16_t kStopIconID = 3000;
    static constexpr std::int16_t kNoteIconID = 3001;
    static constexpr std::int16_t kCautionIconID = 3002;

    LIconPushButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
                    std::int32_t maxValue, std::int16_t normalID, std::int16_t pushedID);
    explicit LIconPushButton(LStream& stream);
    ~LIconPushButton() override;
    LIconPushButton(const LIconPushButton&) = delete;
    LIconPushButton& operator=(const LIconPushButton&) = delete;

    void DrawSelf() override;
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void HotSpotResult(std::int16_t hotSpot) override;

    std::int16_t GetNormalID() const { return normalID_; }
    std::int16_t GetPushedID() const { return pushedID_; }

    // The alert icon an id of 0, 1 or 2 stands for; any other id as it is.
    static std::int16_t ResolveIconID(std::int16_t id);

private:
    void DisposeIcons();

    std::int16_t normalID_ = 0;
    std::int16_t pushedID_ = 0;
    platform::ColourIconHandle normalIcon_ = nullptr;
    platform::ColourIconHandle pushedIcon_ = nullptr;
};
