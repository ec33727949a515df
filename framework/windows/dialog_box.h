#pragma once

#include <cstdint>

#include "framework/core/listener.h"
#include "framework/windows/window.h"

class LDialogBox;

// The parameter of the command a dialog sends its super-commander for a
// negative control message: the dialog, then the message's own parameter.
struct SDialogResponse {
    LDialogBox* dialogBox;
    void* messageParam;
};

// The window of every dialog. It hears its controls: the Close command
// number closes it, and a negative message becomes a command for its
// super-commander. Return presses its default button and Escape its cancel
// button, both chosen by pane id (-1 for none).
//
// The layout record is the window record followed by the default and the
// cancel button's pane ids (signed 32-bit).
class LDialogBox : public LWindow, public LListener {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("dlog");
    static constexpr std::int32_t kNoButton = -1;
    // The hot spot a key press clicks.
    static constexpr std::int16_t kButtonHotSpot = 10;

    explicit LDialogBox(LStream& stream);
    LDialogBox(std::int16_t templateID, std::uint32_t attributes, LCommander* superCommander);
    ~LDialogBox() override;

    // The default button takes the dialog as listener and the default look;
    // the cancel button takes the dialog as listener.
    void FinishCreateSelf() override;
    // The window's show, then the keyboard focus to the default button.
    void ShowSelf() override;
    // Return and Escape (character 27 with the Escape key's code) click
    // their button and are handled; when the button is missing they are
    // neither handled nor passed up. Every other key goes up the chain.
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;
    void ListenToMessage(std::int32_t message, void* param) override;
    // When the super-commander allows it, the dialog is hidden and detached
    // at once (out of the window list, off its super-commander, no longer
    // the target) and destroyed at the end of the main loop's pass, so that
    // a control whose broadcast closed it is still alive when the broadcast
    // returns.
    void AttemptClose() override;

    // The old default button loses the default look before the new one gets
    // it; nothing when the id is the current one.
    virtual void SetDefaultButton(std::int32_t paneID);
    // The old cancel button keeps the dialog as its listener.
    virtual void SetCancelButton(std::int32_t paneID);

    std::int32_t GetDefaultButtonID() const { return defaultButtonID_; }
    std::int32_t GetCancelButtonID() const { return cancelButtonID_; }

private:
    void ListenTo(std::int32_t paneID);
    void GiveDefaultLook(std::int32_t paneID, bool isDefault);
    void Detach();

    std::int32_t defaultButtonID_ = kNoButton;
    std::int32_t cancelButtonID_ = kNoButton;
    // Set once the dialog is detached and waits for its destruction.
    bool closing_ = false;
};
