#include <algorithm>
#include <cstddef>
#include <string>

#include "framework/panes/layout_reader.h"
#include "framework/io/resource_holder.h"
#include "framework/windows/window.h"
#include "platform/big_endian_reader.h"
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

// The title: the length byte, the characters, and a pad byte after an even
// length.
std::string ReadPaddedText(platform::BigEndianReader& reader)
{
    const std::uint8_t length = reader.Read8();
    std::string text = reader.ReadText(length);
    if (length % 2 == 0) {
        reader.Skip(1);
    }
    return text;
}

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
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // A template too short is refused.
    platform::BigEndianReader reader(*handle, static_cast<std::size_t>(platform::HandleSize(handle)),
                                     platform::kCodeAssertion);
    WindowTemplate result;
    result.bounds.top = reader.ReadInt16();
    result.bounds.left = reader.ReadInt16();
    result.bounds.bottom = reader.ReadInt16();
    result.bounds.right = reader.ReadInt16();
    result.definition = reader.ReadInt16();
    reader.Skip(2);   // visible: windows are made hidden
    reader.Skip(2);   // close box: the closable attribute decides
    result.referenceConstant = reader.ReadInt32();
    result.title = ReadPaddedText(reader);
    result.positioning = reader.Read16();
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
        platform::ThrowCode(platform::kCodeAssertion);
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
        platform::ThrowCode(platform::kCodeAssertion);
    }
    if (window->HasAttribute(LWindow::kAttrShowNew)) {
        window->Show();
    }
    return window;
}
