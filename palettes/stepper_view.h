#pragma once

#include <cstdint>
#include <memory>

#include "framework/commands/commander.h"
#include "framework/core/listener.h"
#include "framework/drawing/text_style.h"
#include "framework/panes/view.h"

class LBroadcaster;
class LPascalString;
class TOffscreenImage;
class TRepeatIconButton;
class TStepperField;

// A framed read-out of small editable fields (see TStepperField) with an
// optional pair of arrow buttons. The view shows the values of its target
// (as a rule a sky state), hands every accepted change to it at once and
// then reloads, so that it always shows what the target holds. Built in
// code, never from a layout; its super-commander is the application.
//
// The target is not owned and never looked into here: the view only listens
// to it, to forget it when it goes away. Concrete displays say what their
// target is, how they load from it and how they apply to it.
class TStepperView : public LView, public LCommander, public LListener {
public:
    // The value messages (and pane ids) of the up and down arrow buttons.
    static constexpr std::int32_t kMsgStepUp = 9000;
    static constexpr std::int32_t kMsgStepDown = 9001;
    // The arrow buttons' size, and how far below the up arrow the down arrow
    // stands (they overlap by one pixel).
    static constexpr std::int16_t kArrowWidth = 11;
    static constexpr std::int16_t kArrowHeight = 10;
    static constexpr std::int16_t kDownArrowOffset = 9;
    // Colour icons of the arrows, normal and pressed.
    static constexpr std::int16_t kUpArrowIcon = 5000;
    static constexpr std::int16_t kDownArrowIcon = 5001;
    static constexpr std::int16_t kUpArrowPressedIcon = 5002;
    static constexpr std::int16_t kDownArrowPressedIcon = 5003;
    // The text style of the view and its fields.
    static constexpr std::int32_t kTextSize = 10;

    // Measures the width of "0" in the view's text style; with arrows, makes
    // them (hidden) at (arrowH, arrowV) and (arrowH, arrowV + 9) and listens
    // to them. No target: the view shows "None".
    TStepperView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool hasArrows, std::int16_t arrowH,
                 std::int16_t arrowV);
    ~TStepperView() override;

    // Shows the values of target (null for none). A different target first
    // ends editing in this view, so that the old target still receives what
    // leaving the fields applies; then the fields are shown (or, without a
    // target, everything is hidden), the view loads and refreshes.
    virtual void SetTarget(LBroadcaster* target);
    // The arrows step the field being edited, when it is one of this view's,
    // then the view reloads and draws at once. When the target announces its
    // end, the view forgets it without applying anything.
    void ListenToMessage(std::int32_t message, void* param) override;
    // Writes the values being edited into the target.
    virtual void Apply() = 0;
    // Reads the target's values into the fields.
    virtual void Load() = 0;
    // One of the view's fields became the keyboard target: the arrows show.
    virtual void ShowArrows();
    // The keyboard target left the view: the arrows hide.
    virtual void HideArrows();
    // What the view draws around its fields while it has a target.
    virtual void DrawExtras();

    // A click beside the fields ends editing.
    void ClickSelf(const MouseDownRecord& record) override;
    // The bevelled frame, then the extras, or "None" without a target.
    void DrawSelf() override;
    void DutyTaken() override;
    void DutyLost() override;

    // The object whose values the view shows; null when there is none.
    LBroadcaster* GetShownTarget() const { return target_; }
    TRepeatIconButton* GetUpArrow() const { return upArrow_; }
    TRepeatIconButton* GetDownArrow() const { return downArrow_; }
    // The keyboard target when it is one of this view's fields, else null.
    TStepperField* EditedField() const;
    // The width of "0" in the view's text style, measured at construction:
    // numbers that are not padded with zeros are right-aligned in steps of it.
    std::int16_t GetDigitWidth() const { return digitWidth_; }
    // The width of a text in the view's text style.
    std::int16_t MeasureText(const LPascalString& text) const;

private:
    TRepeatIconButton* MakeArrow(std::int32_t message, std::int16_t h, std::int16_t v, std::int16_t pressedIcon,
                                 std::int16_t normalIcon);
    void StepEditedField(bool up);
    void ShowFields();
    void HideEverything();
    void ForgetTarget();

    LBroadcaster* target_ = nullptr;
    bool hasArrows_ = false;
    TRepeatIconButton* upArrow_ = nullptr;
    TRepeatIconButton* downArrow_ = nullptr;
    LTextStyle textStyle_;
    std::int16_t digitWidth_ = 0;
};

// A stepper view drawn, with its subpanes, into an offscreen image of its
// own and copied to the window in one piece, so that repeated steps and
// ticking values do not flicker. The image is built at the first drawing and
// again whenever the screen depth under the view or the view's frame size
// changes.
class TBufferedStepperView : public TStepperView {
public:
    // No screen has this depth, so the first drawing builds the image.
    static constexpr std::int16_t kNoDepth = 44;

    TBufferedStepperView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool hasArrows, std::int16_t arrowH,
                         std::int16_t arrowV);
    ~TBufferedStepperView() override;

    void Draw(platform::RegionHandle region) override;
    // While drawing into the image, the drawing layer targets its port.
    bool EstablishPort() override;

    std::int16_t GetLastDepth() const { return lastDepth_; }
    const TOffscreenImage& GetOffscreenImage() const { return *offscreenImage_; }

private:
    // Builds the image again for a new depth or frame size; true when it did.
    bool RebuildImageWhenStale(const platform::ToolboxRect& screenFrame, platform::ToolboxPoint originOnScreen);
    void DrawIntoImage(platform::RegionHandle update, const platform::ToolboxRect& frame);
    void StopDrawingOffscreen();

    std::unique_ptr<TOffscreenImage> offscreenImage_;
    std::int16_t lastDepth_ = kNoDepth;
    SDimension16 imageFrameSize_;
    platform::Port* offscreenPort_ = nullptr;
    platform::DrawDevice* offscreenDevice_ = nullptr;
    bool drawingOffscreen_ = false;
};
