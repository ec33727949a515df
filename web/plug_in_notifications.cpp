/*
 * Passes events of the sky views, such as selection, hovering, drops and name searches, to the
 * plug-ins in load order. A method with something to describe fills a block on its own stack, so
 * the block lives only as long as that method runs. Plain notifications go to every plug-in
 * through SendToAll, while questions with a single answer stop at the first plug-in that takes
 * them. The flag or count that marks an answer is cleared before each call, so that one plug-in's
 * answer is not read as the next one's.
 */
#include <algorithm>
#include <cstdint>

#include "framework/commands/menu.h"
#include "framework/core/pascal_string.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "web/plug_in_block_checks.h"
#include "web/plug_in_manager.h"
#include "web/plug_in_text.h"

namespace {

// Null for a null view as well as for one that is not a TSkyView, so callers need a single test.
TSkyView* SkyViewOf(TSkyViewLayersInterface* view)
{
    return dynamic_cast<TSkyView*>(view);
}

} // namespace

void TPlugInManager::FrontSkyViewChanged(TSkyViewLayersInterface* view)
{
    TSkyView* skyView = SkyViewOf(view);
    PlugInViewRecord record {};
    if (skyView != nullptr) {
        FillViewRecord(*skyView, record);
    }
    // A null block tells the plug-ins that no sky view is in front.
    SendToAll([&](TPlugIn& plugIn) { plugIn.Call(kPlugInFrontViewChanged, skyView != nullptr ? &record : nullptr); });
    // The new front view brings its own selection, so that is announced too, after the view
    // itself; without a view no selection call follows.
    if (skyView != nullptr) {
        TSkyState& state = skyView->GetSkyStateObject();
        NotifySelection(state, state.GetSelectedObject());
    }
}

void TPlugInManager::ViewChanged(TSkyViewLayersInterface& view)
{
    TSkyView* skyView = SkyViewOf(&view);
    if (skyView == nullptr) {
        return;
    }
    PlugInViewRecord record {};
    FillViewRecord(*skyView, record);
    SendToAll([&](TPlugIn& plugIn) { plugIn.Call(kPlugInViewChanged, &record); });
}

void TPlugInManager::NotifySelection(TSkyStateLayersInterface& state, TSkyObjectSelection* object)
{
    PlugInObjectInfo info;
    FillObjectInfo(object, state, info);
    // No selection is announced by a null block, not by a cleared one.
    SendToAll([&](TPlugIn& plugIn) { plugIn.Call(kPlugInSelectionChanged, object != nullptr ? &info : nullptr); });
}

void TPlugInManager::ReportHoveredObject(TSkyObjectSelection* object, TSkyStateLayersInterface* state)
{
    PlugInObjectInfo info {};
    const bool described = object != nullptr && state != nullptr;
    if (described) {
        FillObjectInfo(object, *state, info);
    }
    SendToAll([&](TPlugIn& plugIn) { plugIn.Call(kPlugInHoverChanged, described ? &info : nullptr); });
}

void TPlugInManager::AddContextMenuItems(LMenu& menu, TSkyObjectSelection* object, TSkyStateLayersInterface& state,
                                         bool selected)
{
    PlugInContextMenuBlock block {};
    FillObjectInfo(object, state, block.object);
    block.isSelection = selected ? 1 : 0;
    block.hostMenuToken = &menu;
    SendToAll([&](TPlugIn& plugIn) {
        // All the calls share the block; without this reset, a plug-in that adds nothing could
        // have the previous one's items appended again.
        block.itemCount = 0;
        if (plugIn.Call(kPlugInContextMenu, &block)) {
            AppendPlugInContextItems(menu, block);
        }
    });
}

bool TPlugInManager::OfferContextCommand(TSkyObjectSelection* object, TSkyStateLayersInterface& state, bool selected,
                                         std::int16_t itemPosition, std::int32_t command)
{
    PlugInContextCommandBlock block {};
    FillObjectInfo(object, state, block.object);
    block.isSelection = selected ? 1 : 0;
    block.itemPosition = itemPosition;
    block.command = command;
    // Stops at the first plug-in that both answers the call and sets handled, so later ones are
    // not offered the command.
    return std::any_of(plugIns_.begin(), plugIns_.end(), [&](const std::unique_ptr<TPlugIn>& plugIn) {
        block.handled = 0;
        return plugIn->Call(kPlugInContextCommand, &block) && block.handled != 0;
    });
}

PlugInDropAnswer TPlugInManager::DropQuery(const LOleDataObject& data, std::uint16_t keyState,
                                           TSkyViewLayersInterface* /*view*/)
{
    PlugInDropAnswer answer;
    for (const std::unique_ptr<TPlugIn>& plugIn : plugIns_) {
        PlugInDropQueryBlock block {};
        block.dragToken = &data;
        block.value = keyState;
        if (!plugIn->Call(kPlugInDropQuery, &block)) {
            continue;
        }
        // Either flag settles the query: accepts 0 with takesOver 1 gives a take-over without
        // acceptance, and later plug-ins are not asked.
        if (block.accepts != 0 || block.takesOver != 0) {
            answer.accept = block.accepts != 0;
            answer.takeOver = block.takesOver != 0;
            break;
        }
    }
    return answer;
}

void TPlugInManager::Drop(const LOleDataObject& data, std::uint16_t keyState, TSkyStateLayersInterface& state,
                          TSkyObjectSelection* feedback)
{
    PlugInDropBlock block {};
    block.dragToken = &data;
    block.value = keyState;
    // Says whether block.object describes anything, since the block is sent even when no object is
    // under the point.
    block.objectUnderPoint = feedback != nullptr ? 1 : 0;
    FillObjectInfo(feedback, state, block.object);
    SendToAll([&](TPlugIn& plugIn) { plugIn.Call(kPlugInDrop, &block); });
}

bool TPlugInManager::FindByName(const LPascalString& text, LPascalString255& answer)
{
    PlugInFindBlock block {};
    LPascalString255 upper(text);
    // Plug-ins get the name in upper case, so "m31" arrives as "M31".
    upper.ToUpper();
    SetPlugInText(block.text, upper);
    for (const std::unique_ptr<TPlugIn>& plugIn : plugIns_) {
        block.answered = 0;
        if (plugIn->Call(kPlugInFindName, &block) && block.answered != 0) {
            // The caller's answer is written only here; when no plug-in answers, it stays as it
            // was.
            answer = PlugInText(block.answer);
            return true;
        }
    }
    return false;
}

void TPlugInManager::ResetFind()
{
    SendToAll([](TPlugIn& plugIn) { plugIn.Call(kPlugInFindReset, nullptr); });
}

void TPlugInManager::HideFloatingWindows()
{
    SendToAll([](TPlugIn& plugIn) { plugIn.HideWithPalettes(); });
}

void TPlugInManager::ShowFloatingWindows()
{
    SendToAll([](TPlugIn& plugIn) { plugIn.ShowWithPalettes(); });
}

void TPlugInManager::SaveBuiltInPlugIns()
{
    SendToAll([](TPlugIn& plugIn) { plugIn.SaveAtQuit(); });
}
