/*
 * Checks how a clustered checkbox switches the panes inside it and what it tells its listeners.
 * Build makes the cluster and its two members, sets the starting state and then attaches the
 * listener. The tests change the state by a click on the title's box or by SetValue, then compare
 * the members' enabled state and the messages heard.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/controls/native_buttons.h"
#include "framework/widgets/clustered_checkbox.h"
#include "tests/framework/widgets/button_tab_window.h"

namespace {

using button_tab_test::ValueHeard;

constexpr std::int32_t kGroup = 4400;

// A clustered checkbox in a document window with two native check boxes
// inside it, and a listener reading what it broadcasts.
class ClusteredCheckbox : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window_ = new LWindow(Info(window_test::kDocument, 2));
        window_->Show();
    }

    TClusteredCheckbox* MakeCluster(bool checked)
    {
        SPaneInfo info;
        info.paneID = kGroup;
        info.left = 10;
        info.top = 10;
        info.width = 200;
        info.height = 100;
        info.superView = window_;
        SViewInfo view;
        view.imageWidth = 200;
        view.imageHeight = 100;
        return new TClusteredCheckbox(info, view, checked, LPascalString255("Labels"), 0);
    }

    void Build(bool checked)
    {
        cluster_ = MakeCluster(checked);
        for (std::int32_t top : {30, 60}) {
            SPaneInfo inner;
            inner.left = 10;
            inner.top = top;
            inner.width = 100;
            inner.height = 20;
            inner.superView = cluster_;
            members_.push_back(new LCheckBox(inner, 0, 0, 0, 1, LPascalString255("Member"), 0));
        }
        // The members are in the cluster by now, so the starting state can reach them. The
        // listener is added last, so nothing sent during set-up is recorded.
        cluster_->FinishCreate();
        cluster_->SetValue(checked ? 1 : 0);
        cluster_->AddListener(&heard_);
    }

    // One member in the other state is enough for false, so a check passes only when the whole
    // group has switched.
    bool MembersEnabled(bool enabled) const
    {
        for (LCheckBox* member : members_) {
            if (member->IsEnabled() != enabled) {
                return false;
            }
        }
        return true;
    }

    LWindow* window_ = nullptr;
    TClusteredCheckbox* cluster_ = nullptr;
    std::vector<LCheckBox*> members_;
    ValueHeard heard_ {false};
};

TEST_F(ClusteredCheckbox, ClicksOnTheTitleSwitchTheGroupAndAreBroadcastUnderThePaneID)
{
    Build(false);
    LCheckBox* box = cluster_->GetCheckBox();
    EXPECT_EQ(box->GetValue(), 0) << "built with state 0";
    EXPECT_TRUE(MembersEnabled(false));
    EXPECT_TRUE(box->IsEnabled()) << "the title stays usable";

    box->NativeControlClicked();
    EXPECT_TRUE(MembersEnabled(true));
    box->NativeControlClicked();
    EXPECT_TRUE(MembersEnabled(false));
    EXPECT_EQ(heard_.messages, (std::vector<std::int32_t> {kGroup, kGroup}));
    EXPECT_EQ(heard_.values, (std::vector<std::int32_t> {1, 0}));
}

TEST_F(ClusteredCheckbox, SetValueOnWhenOnReEnablesTheGroupWithoutABroadcast)
{
    Build(true);
    EXPECT_TRUE(MembersEnabled(true));
    // Disabling the members by hand puts them out of step with the cluster, whose value is still
    // 1. Setting 1 again must enable them although the value does not change, and without a
    // message; the later change to 0 does send one.
    for (LCheckBox* member : members_) {
        member->Disable();
    }
    cluster_->SetValue(1);
    EXPECT_TRUE(MembersEnabled(true));
    EXPECT_TRUE(heard_.messages.empty());
    cluster_->SetValue(0);
    EXPECT_TRUE(MembersEnabled(false));
    EXPECT_EQ(heard_.values, (std::vector<std::int32_t> {0}));
}

TEST_F(ClusteredCheckbox, ItsTitleStartsInTheStateItIsBuiltWith)
{
    for (const bool checked : {false, true}) {
        TClusteredCheckbox* cluster = MakeCluster(checked);
        EXPECT_EQ(cluster->GetCheckBox()->GetValue(), checked ? 1 : 0);
        // Deleted before the next one is made, so two clusters with the same pane id never share
        // the window.
        delete cluster;
    }
}

TEST_F(ClusteredCheckbox, OtherMessagesAreIgnored)
{
    Build(true);
    // A value of 0 would turn the members off if the message were acted on, so their staying
    // enabled shows that it was ignored.
    std::int32_t value = 0;
    cluster_->ListenToMessage(kGroup + 1, &value);
    EXPECT_TRUE(MembersEnabled(true));
    EXPECT_TRUE(heard_.messages.empty());
}

} // namespace
