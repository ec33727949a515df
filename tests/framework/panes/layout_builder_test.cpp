/*
 * Builds pane trees from layout resources and checks what is left after success and after failure.
 * The fixture registers the counting pane types and opens the layouts file before each test, since
 * CreateObjectsFromPPob needs both. The tests then look at who owns the built panes, whether the
 * root is shown and refreshed, and which panes get a listener. gLivePanes shows the ownership:
 * panes in a window must go with it before TearDown counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/commands/commander.h"
#include "framework/panes/layout_reader.h"
#include "framework/core/listener.h"
#include "platform/code_exception.h"
#include "platform/resource_manager.h"
#include "tests/framework/pane_test_support.h"
#include "tests/framework/window_test_support.h"

using namespace pane_test;
using platform::MakeFourCC;

namespace {

constexpr std::int16_t kFailingWindow = 2000;
constexpr std::int16_t kFailingIntoView = 2001;
constexpr std::int16_t kControls = 2002;

class CountingListener : public LListener {
public:
    void ListenToMessage(std::int32_t, void*) override { ++heard; }
    int heard = 0;
};

using window_test::ThrownCode;

// The pane test layouts are open and 'pane' and 'view' make test panes.
class LayoutBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPaneClasses();
        gDefaultSuperView = nullptr;
        platform::FileSpec spec;
        spec.path = ORVANTA_TEST_LAYOUTS_FILE;
        file_ = platform::OpenResourceFile(spec, 1);
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_GT(file_, 0);
    }
    void TearDown() override
    {
        platform::CloseResourceFile(file_);
        // Building a layout works with these global defaults, so they are cleared to keep one test
        // from affecting the next.
        gDefaultSuperView = nullptr;
        gDefaultSuperCommander = nullptr;
        EXPECT_EQ(gLivePanes, 0);
    }

    std::int16_t file_ = 0;
};

TEST_F(LayoutBuilder, AFailedWindowLayoutDeletesItsRootWithEverythingBuilt)
{
    // With no superview given, nobody else could reach the half-built tree, so the builder has to
    // delete it before the exception gets out.
    const std::int32_t code = ThrownCode([] { CreateObjectsFromPPob(kFailingWindow, nullptr, nullptr); });
    EXPECT_EQ(code, static_cast<std::int32_t>(platform::kCodeAssertion));
    EXPECT_EQ(gLivePanes, 0);
}

TEST_F(LayoutBuilder, PanesBuiltIntoAnExistingViewStayWhenTheLayoutFails)
{
    auto window = std::make_unique<FakeWindowView>(400, 300);
    const std::int32_t code = ThrownCode([&] { CreateObjectsFromPPob(kFailingIntoView, window.get(), nullptr); });
    EXPECT_EQ(code, static_cast<std::int32_t>(platform::kCodeAssertion));
    // The root and the pane before the failing one are still in the window, which owns them from
    // then on; only the failing pane is absent.
    LPane* root = window->FindPaneByID(MakeFourCC("sub1"));
    ASSERT_NE(root, nullptr);
    EXPECT_NE(window->FindPaneByID(MakeFourCC("pan1")), nullptr);
    EXPECT_EQ(window->FindPaneByID(MakeFourCC("fail")), nullptr);
    EXPECT_EQ(gLivePanes, 2);   // the root and its first pane
}

TEST_F(LayoutBuilder, ALayoutIsFinishedAndItsShownRootRefreshed)
{
    auto window = std::make_unique<FakeWindowView>(400, 300);
    // Drops whatever area was invalidated while the window was set up, so that the region compared
    // below comes from the layout alone.
    window->ClearInvalid();
    LPane* root = CreateObjectsFromPPob(kControls, window.get(), nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetSuperView(), window.get());
    EXPECT_EQ(root->GetVisibleState(), LPane::kStateOn);
    // Rectangles are top, left, bottom, right: this is the root's frame at (10, 20), 200 wide and
    // 100 high.
    Region expected({20, 10, 120, 210});
    EXPECT_TRUE(platform::RegionsEqual(window->Invalid(), expected.Get()));
    LPane* wide = root->FindPaneByID(MakeFourCC("btn3"));
    LPane* hidden = root->FindPaneByID(MakeFourCC("hide"));
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(hidden, nullptr);
    SDimension16 size;
    SPoint32 location;
    wide->GetFrameSize(size);
    wide->GetFrameLocation(location);
    EXPECT_EQ(size, (SDimension16 {200, 20}));
    EXPECT_EQ(location, (SPoint32 {10, 50}));
    EXPECT_TRUE(wide->IsEnabled());
    hidden->GetFrameSize(size);
    EXPECT_EQ(size, (SDimension16 {20, 100}));
    EXPECT_EQ(hidden->GetVisibleState(), LPane::kStateOff);
    // A root built without a superview is not shown, so not refreshed.
    LPane* alone = CreateObjectsFromPPob(kControls, nullptr, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->GetSuperView(), nullptr);
    EXPECT_EQ(alone->GetVisibleState(), LPane::kStateLatent);
    // Without a superview the root belongs to the test; left alive, it would fail the count in
    // TearDown.
    delete alone;
}

TEST_F(LayoutBuilder, ListenersAreLinkedOnlyToTheListedPanes)
{
    auto window = std::make_unique<FakeWindowView>(400, 300);
    LPane* root = CreateObjectsFromPPob(kControls, window.get(), nullptr);
    ASSERT_NE(root, nullptr);
    auto* view = dynamic_cast<LView*>(root);
    ASSERT_NE(view, nullptr);
    CountingListener listener;
    // A null listener is accepted and links nothing.
    LinkListenersToControls(nullptr, view, kControls);
    LinkListenersToControls(&listener, view, kControls);
    const auto broadcasterOf = [&](const char (&id)[5]) {
        // The cast goes sideways from LPane to LBroadcaster, which works because TestPane derives
        // from both. The array of 5 is a four-character ID with its terminator.
        return dynamic_cast<LBroadcaster*>(view->FindPaneByID(MakeFourCC(id)));
    };
    EXPECT_TRUE(broadcasterOf("btn1")->HasListener(&listener));
    EXPECT_FALSE(broadcasterOf("btn2")->HasListener(&listener));
    EXPECT_TRUE(broadcasterOf("btn3")->HasListener(&listener));
    EXPECT_FALSE(broadcasterOf("hide")->HasListener(&listener));
    // With a listener the layout is looked up, and number 2999 throws. With a null listener the
    // same number throws nothing, for which ThrownCode gives 0.
    EXPECT_EQ(ThrownCode([&] { LinkListenersToControls(&listener, view, 2999); }), -192);
    EXPECT_EQ(ThrownCode([&] { LinkListenersToControls(nullptr, view, 2999); }), 0);
}

}  // namespace
