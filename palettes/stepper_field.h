#pragma once

#include <cstdint>

#include "framework/commands/commander.h"
#include "framework/panes/pane.h"

class TStepperView;

// One value of a stepper view, edited in place: a click makes it the
// keyboard target (highlighted), typed characters build an entry, the arrow
// keys, "+" and "-" step it, Tab moves on through the view's tab group and
// Return or Escape end editing. Every accepted change goes at once through
// the owning view to its target, and the view then reloads. What the field
// holds, its range and how it steps belong to the concrete fields.
class TStepperField : public LPane, public LCommander {
public:
    // The Up and Down commands: the accelerators of the Up and Down keys.
    static constexpr std::int32_t kCmdStepUp = 6107;
    static constexpr std::int32_t kCmdStepDown = 6108;
    // Typing after this many ticks without a key starts a new entry.
    static constexpr std::uint32_t kNewEntryTicks = 120;
    // The cursor over a field: an upward-pointing triangle.
    static constexpr std::int16_t kFieldCursor = 309;

    // The owner is the pane record's superview, which must be a stepper view.
    TStepperField(const SPaneInfo& paneInfo, LCommander* superCommander);

    // Steps the value up or down; true when the value changed and is to be
    // applied.
    virtual bool Increment() = 0;
    virtual bool Decrement() = 0;
    // Takes one typed character, extending the entry or, with startNew,
    // beginning a new one; true when the value changed and is to be applied.
    virtual bool TypeKey(std::uint8_t character, bool startNew) = 0;

    // Becomes the keyboard target; the next character starts a new entry.
    void ClickSelf(const MouseDownRecord& record) override;
    void AdjustCursorSelf(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event) override;
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;
    bool ObeyCommand(std::int32_t command, void* param) override;
    void BecomeTarget() override;
    void StopBeingTarget() override;

    TStepperView& GetOwner() const { return *owner_; }
    std::uint32_t GetLastKeyTicks() const { return lastKeyTicks_; }

protected:
    // Called first by every concrete field's DrawSelf: highlights the frame
    // while the field is the keyboard target and puts the pen where the
    // field's text starts.
    void PrepareTextDrawing();

private:
    void EndEditing();
    void Step(bool up);

    TStepperView* owner_ = nullptr;
    std::uint32_t lastKeyTicks_ = 0;
};
