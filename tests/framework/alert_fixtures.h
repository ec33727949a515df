#pragma once

#include <cstdint>
#include <string>

#include "framework/core/broadcaster.h"
#include "framework/core/class_registry.h"
#include "framework/panes/pane.h"
#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "framework/panes/view.h"
#include "framework/windows/window.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/resource_manager.h"

// Test-only panes for the alert and question layouts of the tests (3091
// GenericCaution, 3092 GenericStop, 3093 GenericNote, and the ask-to-save
// questions): a caption that keeps its text and a button that broadcasts
// its message when pressed. Their records are in
// tests/framework/layouts-schema/test-classes.json ('Tcap', 'Tbtn'); the
// layouts are compiled into the framework tests' layout file.
namespace alert_fixtures {

// The pane ids of the program's alerts: the message and the buttons.
constexpr std::int32_t kMessagePane = static_cast<std::int32_t>(platform::MakeFourCC("MSG "));
constexpr std::int32_t kSaveButton = static_cast<std::int32_t>(platform::MakeFourCC("SAVE"));
constexpr std::int32_t kCancelButton = static_cast<std::int32_t>(platform::MakeFourCC("CNCL"));
constexpr std::int32_t kDontSaveButton = static_cast<std::int32_t>(platform::MakeFourCC("DONT"));

// 'Tcap': the pane record, then the text.
class TestCaption : public LPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Tcap");

    explicit TestCaption(LStream& stream) : LPane(stream) { stream.ReadPString(text_); }

    void GetDescriptor(LPascalString& text) const override { text = text_; }
    void SetDescriptor(const LPascalString& text) override { text_ = text; }

private:
    LPascalString255 text_;
};

// 'Tbtn': the pane record, the message it broadcasts, then its title.
class TestButton : public LPane, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Tbtn");

    explicit TestButton(LStream& stream) : LPane(stream)
    {
        message_ = stream.ReadSInt32();
        stream.ReadPString(title_);
    }

    void GetDescriptor(LPascalString& text) const override { text = title_; }
    void SetDescriptor(const LPascalString& text) override { title_ = text; }
    void ClickSelf(const MouseDownRecord&) override { Press(); }

    // What a click does.
    void Press() { BroadcastMessage(message_, nullptr); }

private:
    std::int32_t message_ = 0;
    LPascalString255 title_;
};

// Registers the window class and the two panes.
inline void RegisterAlertFixtureClasses()
{
    RegisterClassCreator(LWindow::kClassID, CreateFromStream<LWindow>);
    RegisterClassCreator(TestCaption::kClassID, CreateFromStream<TestCaption>);
    RegisterClassCreator(TestButton::kClassID, CreateFromStream<TestButton>);
}

// The text of a pane of a window (its descriptor); empty when missing.
inline std::string PaneText(LView& root, std::int32_t paneID)
{
    LPascalString255 text;
    if (LPane* pane = root.FindPaneByID(paneID)) {
        pane->GetDescriptor(text);
    }
    return std::string(text.Text());
}

// Presses a fixture button of the frontmost dialog; false when none.
inline bool PressButton(LView& root, std::int32_t paneID)
{
    auto* button = dynamic_cast<TestButton*>(root.FindPaneByID(paneID));
    if (button == nullptr) {
        return false;
    }
    button->Press();
    return true;
}

// The newest window of the window list: the dialog or question made last.
inline LWindow* FrontWindow()
{
    const LArray& windows = LWindow::GetWindowList();
    LWindow* window = nullptr;
    windows.GetItem(windows.Count(), &window);
    return window;
}

// A resource file opened for a test; closed by Close or at the latest when
// the holder goes.
class OpenedResourceFile {
public:
    OpenedResourceFile() = default;
    OpenedResourceFile(const OpenedResourceFile&) = delete;
    OpenedResourceFile& operator=(const OpenedResourceFile&) = delete;
    ~OpenedResourceFile() { Close(); }

    // False when the file cannot be opened.
    bool Open(const char* path)
    {
        platform::FileSpec spec;
        spec.path = path;
        ref_ = platform::OpenResourceFile(spec, 1);
        return ref_ > 0;
    }

    void Close()
    {
        if (ref_ > 0) {
            platform::CloseResourceFile(ref_);
        }
        ref_ = 0;
    }

private:
    platform::FileRef ref_ = 0;
};

} // namespace alert_fixtures
