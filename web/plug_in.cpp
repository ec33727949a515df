/*
 * Carries the program's calls into one plug-in and acts on what comes back. Call wraps
 * DoOperation, so an exception from the plug-in becomes a false result and a line on standard
 * error. CallHost builds on it for idle time and clicks: it sends the event, redraws the window
 * when asked and then serves the request left in the block. The window pointer may be null, and
 * the toggling, hiding and redrawing code tests it each time.
 */
#include "web/plug_in.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "framework/windows/window.h"
#include "platform/resource_manager.h"
#include "web/plug_in_services.h"
#include "web/resource_file_keeper.h"

namespace {

PlugInEventRecord PlugInEventFrom(const platform::ToolboxEvent& event)
{
    PlugInEventRecord record {};
    record.what = event.kind;
    record.modifiers = event.modifiers;
    record.message = event.message;
    record.when = event.time;
    record.v = event.where.v;
    record.h = event.where.h;
    return record;
}

} // namespace

TPlugIn::TPlugIn(std::string name) : name_(std::move(name)) {}

TPlugIn::~TPlugIn()
{
    DeleteWindow();
}

void TPlugIn::DeleteWindow()
{
    // The member is cleared before the window's destructor runs, so code reached from there finds
    // no window instead of a half-destroyed one.
    delete std::exchange(window_, nullptr);
}

void TPlugIn::SpendTime(const platform::ToolboxEvent& event)
{
    if (!servingRequest_) {
        CallHost(kPlugInIdle, event);
    }
}

bool TPlugIn::Call(std::int32_t selector, void* block)
{
    // Declared outside the try block, so it lasts through the reporting of a failure and is
    // released on both return paths.
    const TResourceFileKeeper keeper;
    try {
        DoOperation(selector, block);
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta: plug-in %s failed in call %d: %s\n", name_.c_str(), selector, error.what());
    } catch (...) {
        std::fprintf(stderr, "orvanta: plug-in %s failed in call %d\n", name_.c_str(), selector);
    }
    return false;
}

void TPlugIn::CallHost(std::int32_t selector, const platform::ToolboxEvent& event, platform::ToolboxPoint localPoint)
{
    // The block only points at this local record, so the event can be read during the call but not
    // kept after it.
    const PlugInEventRecord record = PlugInEventFrom(event);
    PlugInCallBlock block {};
    block.event = &record;
    block.localV = localPoint.v;
    block.localH = localPoint.h;
    // After a failed call the block is ignored, even if the plug-in had set a redraw or a request
    // before it threw.
    if (!Call(selector, &block)) {
        return;
    }
    if (block.redrawWindow != 0 && window_ != nullptr) {
        window_->Refresh();
    }
    if (block.request == kPlugInRequestNone) {
        return;
    }
    // A request may run modal loops (the find's questions and notes),
    // whose idle time must not reach this plug-in again meanwhile.
    servingRequest_ = true;
    // The flag must come down on the throwing path too, or SpendTime would go on withholding idle
    // calls.
    try {
        ServePlugInRequest(name_, block.request, block.requestData);
    } catch (...) {
        servingRequest_ = false;
        throw;
    }
    servingRequest_ = false;
}

void TPlugIn::AddAboutItem(std::int16_t /*index*/, const LPascalString& /*text*/) {}

void TPlugIn::AddSettingsItem(std::int16_t /*index*/, const LPascalString& /*text*/) {}

void TPlugIn::AddWindowItem(std::int16_t /*index*/, const LPascalString& /*text*/) {}

void TPlugIn::ToggleWindow()
{
    if (window_ == nullptr) {
        return;
    }
    if (window_->IsVisible()) {
        window_->Hide();
    } else {
        window_->Show();
        window_->Select();
    }
}

void TPlugIn::HideWithPalettes()
{
    // Worked out afresh on each call: a second hide without a show between finds the window
    // invisible and forgets it, so hiding and showing must alternate.
    shownBeforeHiding_ = floats_ && window_ != nullptr && window_->IsVisible();
    if (shownBeforeHiding_) {
        window_->Hide();
    }
}

void TPlugIn::ShowWithPalettes()
{
    if (shownBeforeHiding_ && window_ != nullptr) {
        window_->Show();
    }
    shownBeforeHiding_ = false;
}

platform::FileRef TPlugIn::OwnResourceFile() const
{
    return platform::CurrentResourceFile();
}
