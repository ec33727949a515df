/*
 * Checks that a radio group keeps one of its radios on, reports each change once, and deletes
 * itself with its last radio. The parameterised tests run the same steps on graphic and text
 * radios made by two factory functions. Radios belong to the test through unique_ptr, but the
 * groups are raw pointers that no test deletes, so a group may be used only while one of its
 * radios is alive. A counter raised in the group's destructor shows when that end comes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/panes/construction_context.h"
#include "framework/controls/graphic_button.h"
#include "framework/core/listener.h"
#include "framework/io/memory_stream.h"
#include "framework/controls/radio_group.h"
#include "framework/controls/text_button.h"
#include "framework/panes/view.h"

namespace {

// Shared by all tests here, so each test sets it back to 0 before it counts.
int gGroupsDestroyed = 0;

class CountedGroup : public LRadioGroup {
public:
    using LRadioGroup::LRadioGroup;
    ~CountedGroup() override { ++gGroupsDestroyed; }
};

// Hears what the radios broadcast: every 203 and every value message.
class RadioListener : public LListener {
public:
    // The param is read as an integer for every message but two: a turned-on message carries the
    // control itself, and the broadcaster's death is skipped without touching its param.
    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgRadioTurnedOn) {
            turnedOn.push_back(static_cast<LControl*>(param));
        } else if (message != kMsgBroadcasterDied) {
            values.push_back({message, *static_cast<std::int32_t*>(param)});
        }
    }
    std::vector<LControl*> turnedOn;
    std::vector<std::pair<std::int32_t, std::int32_t>> values;
};

SPaneInfo At(std::int32_t paneID, LView* superView = nullptr)
{
    SPaneInfo info;
    info.paneID = paneID;
    info.width = 20;
    info.height = 20;
    info.superView = superView;
    return info;
}

std::unique_ptr<LControl> GraphicRadio(std::int32_t paneID)
{
    // The value message is 500 plus the pane ID, so radio 1 sends 501 and radio 2 sends 502, which
    // lets a listener tell them apart.
    return std::make_unique<LGraphicRadioButton>(At(paneID), 500 + paneID, kGraphicTypeIconList, 1, 2);
}

std::unique_ptr<LControl> TextRadio(std::int32_t paneID)
{
    return std::make_unique<LTextButton>(At(paneID), 500 + paneID, 0, 0, 1, LPascalString255("T"), 0, 1);
}

using MakeRadio = std::unique_ptr<LControl> (*)(std::int32_t);

class RadioGroupTest : public ::testing::TestWithParam<MakeRadio> {
protected:
    void SetUp() override { gGroupsDestroyed = 0; }
};

TEST_P(RadioGroupTest, TurningOnASecondRadioSwitchesTheFirstOffWithOneTurnedOnMessage)
{
    const std::unique_ptr<LControl> first = GetParam()(1);
    const std::unique_ptr<LControl> second = GetParam()(2);
    auto* group = new CountedGroup;
    group->AddRadio(first.get());
    group->AddRadio(second.get());
    EXPECT_EQ(first->GetValue(), 1) << "the first added is switched on";
    EXPECT_EQ(second->GetValue(), 0);
    EXPECT_EQ(group->GetCurrentRadioID(), 1);

    RadioListener heard;
    first->AddListener(&heard);
    second->AddListener(&heard);
    second->SetValue(1);
    EXPECT_EQ(first->GetValue(), 0);
    EXPECT_EQ(second->GetValue(), 1);
    EXPECT_EQ(group->GetCurrentRadioID(), 2);
    EXPECT_EQ(heard.turnedOn, (std::vector<LControl*> {second.get()}));
    // The order matters: the second radio reports its own 1 before the group switches the first
    // off, so 502 comes ahead of 501.
    EXPECT_EQ(heard.values, (std::vector<std::pair<std::int32_t, std::int32_t>> {{502, 1}, {501, 0}}));

    heard.values.clear();
    second->SetValue(1);
    EXPECT_EQ(first->GetValue(), 0) << "the current radio again changes nothing";
    EXPECT_EQ(second->GetValue(), 1);
    EXPECT_EQ(group->GetCurrentRadioID(), 2);
    EXPECT_TRUE(heard.values.empty());
    // A null radio is ignored and must not end the group.
    group->AddRadio(nullptr);
    EXPECT_EQ(gGroupsDestroyed, 0);
}

TEST_P(RadioGroupTest, ALaterRadioAddedOnTakesOverFromTheFirst)
{
    const std::unique_ptr<LControl> first = GetParam()(1);
    const std::unique_ptr<LControl> second = GetParam()(2);
    // The second radio is already on before it joins, so adding it must switch off the first,
    // which the group had switched on itself.
    second->SetValue(1);
    auto* group = new CountedGroup;
    group->AddRadio(first.get());
    EXPECT_EQ(first->GetValue(), 1);
    group->AddRadio(second.get());
    EXPECT_EQ(first->GetValue(), 0);
    EXPECT_EQ(second->GetValue(), 1);
    EXPECT_EQ(group->GetCurrentRadio(), second.get());
}

TEST_P(RadioGroupTest, TheGroupGoesWithItsLastRadioInEitherOrder)
{
    for (const bool currentDiesFirst : {true, false}) {
        gGroupsDestroyed = 0;
        std::unique_ptr<LControl> first = GetParam()(1);
        std::unique_ptr<LControl> second = GetParam()(2);
        auto* group = new CountedGroup;
        group->AddRadio(first.get());
        group->AddRadio(second.get());
        if (currentDiesFirst) {
            first.reset();
            // The group can still be asked here because the second radio keeps it alive; with no
            // radio on, the current ID is 0.
            EXPECT_EQ(group->GetCurrentRadioID(), 0) << "the radio that was on is gone";
            EXPECT_EQ(gGroupsDestroyed, 0);
            second.reset();
        } else {
            second.reset();
            EXPECT_EQ(group->GetCurrentRadioID(), 1);
            EXPECT_EQ(gGroupsDestroyed, 0);
            first.reset();
        }
        EXPECT_EQ(gGroupsDestroyed, 1) << (currentDiesFirst ? "current first" : "current last");
    }
}

INSTANTIATE_TEST_SUITE_P(GraphicAndTextRadios, RadioGroupTest, ::testing::Values(&GraphicRadio, &TextRadio));

TEST(RadioGroupLayout, ALayoutGroupTakesTheNamedControlsOfTheDefaultView)
{
    LView view(At(100), SViewInfo {});
    auto* first = new LGraphicRadioButton(At(1, &view), 0, kGraphicTypeIconList, 1, 2);
    auto* second = new LGraphicRadioButton(At(2, &view), 0, kGraphicTypeIconList, 1, 2);
    auto* other = new LGraphicRadioButton(At(3, &view), 0, kGraphicTypeIconList, 1, 2);
    second->SetValue(1);
    // Count 3: ids 1, 99 (no such pane) and 2.
    std::uint8_t record[] = {0, 3, 0, 0, 0, 1, 0, 0, 0, 99, 0, 0, 0, 2};
    // The record is big-endian: a 16-bit count, then 32-bit IDs, so 2 + 3 * 4 = 14 bytes. The
    // marker check below shows that the ID without a pane is read past like the others.
    LMemoryStream stream(record, sizeof record);
    // The group looks its IDs up in the default super view while it is constructed, so the global
    // is set just around that call.
    gDefaultSuperView = &view;
    gGroupsDestroyed = 0;
    auto* group = new CountedGroup(stream);
    gDefaultSuperView = nullptr;
    EXPECT_EQ(stream.GetMarker(), static_cast<std::int32_t>(sizeof record));
    EXPECT_EQ(group->GetCurrentRadioID(), 2);
    EXPECT_EQ(first->GetValue(), 0);
    EXPECT_FALSE(group->IsListeningTo(other));

    other->SetValue(1);
    EXPECT_EQ(second->GetValue(), 1) << "a control outside the group switches nothing off";
    // Deleting the two named radios is enough to end the group, although the third radio is still
    // in the view.
    delete first;
    EXPECT_EQ(gGroupsDestroyed, 0);
    delete second;
    EXPECT_EQ(gGroupsDestroyed, 1);
}

} // namespace
