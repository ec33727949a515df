/*
 * Provides counting doubles for a stepper view and its fields, and a fixture that puts one view
 * with two fields in a window. A key made by Press goes to the current keyboard target; the field
 * notes it and answers, and the base classes decide which of the view's overrides to call. Tests
 * click a field first, then press keys and compare the counters, moving the ticks by hand because
 * time stands still otherwise.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/commands/commander.h"
#include "framework/commands/tab_group.h"
#include "framework/core/broadcaster.h"
#include "framework/drawing/draw_context.h"
#include "framework/widgets/repeat_icon_button.h"
#include "palettes/stepper_field.h"
#include "palettes/stepper_view.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "tests/framework/window_test_support.h"

namespace stepper_test {

// A stepper view that counts what the base asks of it, and notes which
// target it still had each time the arrows hid.
template <typename Base>
class CountingView : public Base {
public:
    CountingView(const SPaneInfo& paneInfo, bool hasArrows)
        : Base(paneInfo, SViewInfo {}, hasArrows, kArrowH, kArrowV)
    {
    }
    // Apply and Load only count and do not call the base, while Draw and HideArrows take their
    // note and then do the base's work.
    void Apply() override { ++applies; }
    void Load() override { ++loads; }
    void Draw(platform::RegionHandle region) override
    {
        ++draws;
        Base::Draw(region);
    }
    void HideArrows() override
    {
        // Noted before the base runs, so that the entry shows the target as it was when hiding
        // began.
        targetsWhenArrowsHid.push_back(this->GetShownTarget());
        Base::HideArrows();
    }

    static constexpr std::int16_t kArrowH = 4;
    static constexpr std::int16_t kArrowV = 16;
    int applies = 0;
    int loads = 0;
    int draws = 0;
    std::vector<LBroadcaster*> targetsWhenArrowsHid;
};

// A field that records the keys it is given and answers as told.
class CountingField : public TStepperField {
public:
    using TStepperField::TStepperField;

    bool Increment() override
    {
        ++increments;
        return stepAnswer;
    }
    bool Decrement() override
    {
        ++decrements;
        return stepAnswer;
    }
    // Notes the key before judging it, so refused keys are in the list too; only digits are
    // accepted.
    bool TypeKey(std::uint8_t character, bool startNew) override
    {
        typed.emplace_back(character, startNew);
        return character >= '0' && character <= '9';
    }
    void DrawSelf() override
    {
        PrepareTextDrawing();
        // A Pascal string: the first byte is the length. The text is fixed, whatever was typed.
        static constexpr unsigned char kText[] = {2, '4', '5'};
        gDrawContext.DrawString(kText);
    }

    bool stepAnswer = true;
    int increments = 0;
    int decrements = 0;
    std::vector<std::pair<std::uint8_t, bool>> typed;
};

inline platform::ToolboxEvent KeyDown(std::uint8_t character, std::uint16_t modifiers = 0)
{
    platform::ToolboxEvent event;
    event.kind = platform::kKeyDownEvent;
    event.message = platform::MakeKeyMessage(0, character);
    event.modifiers = modifiers;
    return event;
}

// A view of two fields, 29 x 11 at (21, 16) and (21, 27) like the location
// read-out's, in a document window, under an application commander, on a
// manual tick count, with a broadcaster as its target.
template <typename Base>
class ViewFixture : public window_test::WindowFixture {
protected:
    using View = CountingView<Base>;

    void SetUp() override
    {
        WindowFixture::SetUp();
        platform::SetTickSourceForTesting([this] { return ticks; });
        application_ = std::make_unique<LCommander>(nullptr);
        gApplication = application_.get();
        window_ = new LWindow(Info(window_test::kDocument, 2));
        window_->Show();
        view = new View(window_test::PaneFrame(*window_, 10, 10, 51, 41), true);
        // The group is made under the view and the fields under the group, so a command that a
        // field does not take can go up from one to the next.
        auto* tabGroup = new LTabGroup(static_cast<LCommander*>(view));
        first = new CountingField(window_test::PaneFrame(*view, 21, 16, 29, 11), tabGroup);
        second = new CountingField(window_test::PaneFrame(*view, 21, 27, 29, 11), tabGroup);
        // Called once both fields exist, as neither is finished on its own.
        view->FinishCreate();
        target = std::make_unique<LBroadcaster>();
        view->SetTarget(target.get());
    }
    void TearDown() override
    {
        // The window goes before the target, since the view in it was given a plain pointer to
        // that object.
        delete window_;
        target.reset();
        WindowFixture::TearDown();
        application_.reset();
        // The tick source captures this fixture, so it must be replaced before the fixture goes
        // away.
        platform::SetTickSourceForTesting({});
    }

    bool Press(std::uint8_t character, std::uint16_t modifiers = 0)
    {
        return LCommander::GetTarget()->ProcessKeyPress(KeyDown(character, modifiers));
    }
    // Makes the field the keyboard target as a click does.
    static void ClickField(CountingField& field) { field.ClickSelf(MouseDownRecord {}); }
    // Leaves stepAnswer and targetsWhenArrowsHid as they are, so both carry over within a test.
    void ResetCounts()
    {
        view->applies = view->loads = view->draws = 0;
        for (CountingField* field : {first, second}) {
            field->increments = field->decrements = 0;
            field->typed.clear();
        }
    }
    LCommander* Application() const { return application_.get(); }

    std::uint32_t ticks = 5000;
    View* view = nullptr;
    CountingField* first = nullptr;
    CountingField* second = nullptr;
    // What the view is aimed at, not the keyboard target that LCommander::GetTarget gives.
    std::unique_ptr<LBroadcaster> target;
    LWindow* window_ = nullptr;

private:
    std::unique_ptr<LCommander> application_;
};

} // namespace stepper_test
