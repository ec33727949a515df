#include "tests/framework/skeleton_app/skeleton_application.h"

#include <string>
#include <vector>

#include "app/services/application_shell.h"
#include "framework/draw_context.h"
#include "framework/file_dialog.h"
#include "framework/pascal_string.h"
#include "framework/pointer_array.h"
#include "framework/window.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/skeleton_app/skeleton_document.h"

namespace {

SkeletonApplication* gSkeleton = nullptr;

// Shows a document's lines: its descriptor holds them, each ended by a
// carriage return.
class LinesPane : public LPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Skln");

    explicit LinesPane(LStream& stream) : LPane(stream) {}

    void GetDescriptor(LPascalString& text) const override { text = text_; }
    void SetDescriptor(const LPascalString& text) override { text_ = text; }

    void DrawSelf() override
    {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        gDrawContext.EraseRect(frame);
        std::int16_t baseline = static_cast<std::int16_t>(frame.top + 16);
        std::string_view rest = text_.Text();
        while (!rest.empty()) {
            const std::size_t end = rest.find('\r');
            const std::string_view line = rest.substr(0, end);
            gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + 6), baseline);
            const LPascalString255 text(line.data(), static_cast<std::int32_t>(line.size()));
            gDrawContext.DrawString(text.RawString());
            baseline = static_cast<std::int16_t>(baseline + 16);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }

private:
    LPascalString255 text_;
};

// The fixture caption and button, drawn, so that a person sees the
// questions and alerts.
class DrawnCaption : public alert_fixtures::TestCaption {
public:
    explicit DrawnCaption(LStream& stream) : TestCaption(stream) {}

    void DrawSelf() override
    {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        gDrawContext.EraseRect(frame);
        LPascalString255 text;
        GetDescriptor(text);
        gDrawContext.MoveTo(frame.left, static_cast<std::int16_t>(frame.top + 14));
        gDrawContext.DrawString(text.RawString());
    }
};

class DrawnButton : public alert_fixtures::TestButton {
public:
    explicit DrawnButton(LStream& stream) : TestButton(stream) {}

    void DrawSelf() override
    {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        gDrawContext.EraseRect(frame);
        gDrawContext.FrameRect(frame);
        LPascalString255 title;
        GetDescriptor(title);
        gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + 6), static_cast<std::int16_t>(frame.bottom - 6));
        gDrawContext.DrawString(title.RawString());
    }
};

// Each further document's window opens a little lower and to the right, so
// that it does not hide the one before exactly.
void Present(SkeletonDocument& document)
{
    LWindow* window = document.GetWindow();
    if (window == nullptr) {
        return;
    }
    const auto step = static_cast<std::int16_t>(24 * ((LDocument::GetDocumentList().Count() - 1) % 8));
    if (step > 0) {
        const platform::ToolboxRect content = window->GetContentRectOnScreen();
        window->DoSetPosition({static_cast<std::int16_t>(content.top + step),
                               static_cast<std::int16_t>(content.left + step)});
    }
    window->Select();
}

} // namespace

SkeletonApplication::SkeletonApplication()
{
    gSkeleton = this;
    gApplicationShell.programApplication = [] { return static_cast<LCommander*>(gSkeleton); };
}

SkeletonApplication::~SkeletonApplication()
{
    gApplicationShell.programApplication = nullptr;
    gSkeleton = nullptr;
}

void SkeletonApplication::OpenDocument(const platform::FileSpec& spec)
{
    Present(*new SkeletonDocument(this, &spec));
}

LDocument* SkeletonApplication::MakeNewDocument()
{
    auto* document = new SkeletonDocument(this);
    Present(*document);
    return document;
}

void SkeletonApplication::ChooseDocument()
{
    LFileDialog dialog;
    platform::FileSpec spec;
    LPascalString255 name;
    if (dialog.AskOpenFile(spec, name)) {
        OpenDocument(spec);
    }
}

void RegisterSkeletonClasses()
{
    alert_fixtures::RegisterAlertFixtureClasses();
    RegisterClassCreator(alert_fixtures::TestCaption::kClassID, CreateFromStream<DrawnCaption>);
    RegisterClassCreator(alert_fixtures::TestButton::kClassID, CreateFromStream<DrawnButton>);
    RegisterClassCreator(LinesPane::kClassID, CreateFromStream<LinesPane>);
}
