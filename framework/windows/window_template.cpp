#include <algorithm>
#include <cstddef>
#include <string>

#include "framework/panes/layout_reader.h"
#include "framework/io/resource_holder.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/menu_bar.h"
#include "platform/screen_metrics.h"

// Window templates ('WINd') and windows built from layouts.

namespace {

constexpr platform::FourCC kWindowTemplateType = platform::MakeFourCC("WINd");
// Positioning codes that centre the window on the screen, at half or at a
// third of its height.
constexpr std::uint16_t kCentreOnScreen = 0x280A;
constexpr std::uint16_t kCentreOnMainScreen = 0x680A;
constexpr std::uint16_t kAlertPositionOnScreen = 0x300A;
constexpr std::uint16_t kAlertPositionOnMainScreen = 0x700A;
// A centred window's top edge lies at least this far down.
constexpr std::int32_t kLowestCentredTop = 40;

[[noreturn]] void ThrowBadTemplate()
{
    platform::ThrowCode(static_cast<std::int32_t>(platform::kCodeAssertion));
}

// Reads the template's big-endian fields; a template too short is refused.
class TemplateReader {
public:
    TemplateReader(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    std::uint32_t Read(std::size_t count)
    {
        Need(count);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            value = (value << 8) | bytes_[at_++];
        }
        return value;
    }
    std::int16_t Read16() { return static_cast<std::int16_t>(Read(2)); }
    // The length byte, the characters, and a pad byte after an even length.
    std::string ReadPaddedText()
    {
        const std::size_t length = Read(1);
        Need(length);
        std::string text(reinterpret_cast<const char*>(bytes_ + at_), length);
        at_ += length;
        if (length % 2 == 0) {
            Read(1);
        }
        return text;
    }

private:
    void Need(std::size_t count) const
    {
        if (size_ - at_ < count) {
            ThrowBadTemplate();
        }
    }

    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct WindowTemplate {
    platform::ToolboxRect bounds;
    std::int16_t definition = 0;
    std::int32_t referenceConstant = 0;
    std::string title;
    std::uint16_t positioning = 0;
};

WindowTemplate ReadTemplate(std::int16_t templateID)
{
    const ResourceHolder resource(kWindowTemplateType, templateID, false, false);
    const platform::Handle handle = resource.Get();
    if (handle == nullptr) {
        ThrowBadTemplate();
    }
    TemplateReader reader(reinterpret_cast<const unsigned char*>(*handle),
                          static_cast<std::size_t>(platform::HandleSize(handle)));
    WindowTemplate result;
    result.bounds.top = reader.Read16();
    result.bounds.left = reader.Read16();
    result.bounds.bottom = reader.Read16();
    result.bounds.right = reader.Read16();
    result.definition = reader.Read16();
    reader.Read16();   // visible: windows are made hidden
    reader.Read16();   // close box: the closable attribute decides
    result.referenceConstant = static_cast<std::int32_t>(reader.Read(4));
    result.title = reader.ReadPaddedText();
    result.positioning = static_cast<std::uint16_t>(reader.Read(2));
    return result;
}

platform::WindowLayer LayerOf(const LWindow& window)
{
    if (window.IsModal()) {
        return platform::WindowLayer::Modal;
    }
    return window.IsFloating() ? platform::WindowLayer::Floating : platform::WindowLayer::Regular;
}

// The content rectangle on the screen: the template's own, or centred in
// the available screen area. Its size is cut to that area before any backing
// image exists, as a template may ask for 32,767 pixels a side.
platform::DeviceRect PlaceContent(const WindowTemplate& source)
{
    const platform::DeviceRect area = platform::AvailableScreenArea();
    const std::int32_t width = std::clamp(source.bounds.right - source.bounds.left, 0, area.right - area.left);
    const std::int32_t height = std::clamp(source.bounds.bottom - source.bounds.top, 0, area.bottom - area.top);
    std::int32_t left = source.bounds.left;
    std::int32_t top = source.bounds.top;
    const bool half = source.positioning == kCentreOnScreen || source.positioning == kCentreOnMainScreen;
    const bool third = source.positioning == kAlertPositionOnScreen || source.positioning == kAlertPositionOnMainScreen;
    if (half || third) {
        const std::int32_t areaWidth = area.right - area.left;
        const std::int32_t areaHeight = area.bottom - area.top;
        left = areaWidth / 2 - width / 2;
        top = (half ? areaHeight / 2 : areaHeight / 3) - height / 2;
        if (top < kLowestCentredTop) {
            top = kLowestCentredTop;
        }
        left += area.left;
        top += area.top;
    }
    return {left, top, left + width, top + height};
}

} // namespace

std::unique_ptr<platform::HostWindow> CreateNativeWindow(const LWindow& window, std::int16_t templateID)
{
    const WindowTemplate source = ReadTemplate(templateID);
    const std::optional<platform::WindowKindInfo> kind = platform::WindowKindForDefinition(source.definition);
    if (!kind) {
        ThrowBadTemplate();
    }
    platform::HostWindowSpec spec;
    spec.kind = *kind;
    spec.closable = window.HasAttribute(LWindow::kAttrCloseBox);
    spec.menuBar = kind->menuBar && window.GetUserCon() != 1;
    spec.layer = LayerOf(window);
    spec.title = source.title;
    spec.content = PlaceContent(source);
    auto host = std::make_unique<platform::HostWindow>(spec);
    host->SetWindowKind(static_cast<std::int16_t>(source.referenceConstant & 0xFFFF));
    if (spec.menuBar) {
        platform::AttachProgramMenuBar(*host);
    }
    return host;
}

LWindow* CreateWindow(std::int16_t layoutID, LCommander* superCommander)
{
    LPane* root = CreateObjectsFromPPob(layoutID, nullptr, superCommander);
    auto* window = dynamic_cast<LWindow*>(root);
    if (window == nullptr) {
        delete root;
        ThrowBadTemplate();
    }
    if (window->HasAttribute(LWindow::kAttrShowNew)) {
        window->Show();
    }
    return window;
}
