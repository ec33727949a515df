/*
 * Builds the surroundings that window tests share: a Qt widget application for the whole run and,
 * for each test, a recording window system, a fixed screen area and a resource file of window
 * templates. Templates are turned into big-endian bytes, collected in entries_ and written to a
 * scratch file, which is then opened so that windows can be made from it by id. SetUp installs the
 * global state and TearDown takes it away again, windows first. A derived fixture that overrides
 * either must call this one's.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/commands/commander.h"
#include "framework/panes/construction_context.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "platform/screen_metrics.h"
#include "platform/stacking_record.h"
#include "platform/widget_application.h"
#include "platform/window_system.h"
#include "tests/support/scratch_folder.h"

namespace window_test {

// Windows need the widget application; it is made before the first test so
// that no plainer Qt application comes first.
class WidgetApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { platform::EnsureWidgetApplication(); }
};
// An inline variable exists once per program, so the environment is registered once however many
// test files include this header. GoogleTest takes ownership of the object.
inline ::testing::Environment* const kWidgetApplication =
        ::testing::AddGlobalTestEnvironment(new WidgetApplicationEnvironment);

using Bytes = std::vector<std::uint8_t>;

// High byte first, and bits above the low 16 are dropped: 2065 (0x0811) becomes 08 11, and -1
// becomes FF FF.
inline void Put16(Bytes& bytes, std::int32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

// High half first, so 0x00010002 becomes 00 01 00 02.
inline void Put32(Bytes& bytes, std::int32_t value)
{
    Put16(bytes, value >> 16);
    Put16(bytes, value & 0xFFFF);
}

struct Template {
    std::int16_t id;
    platform::ToolboxRect bounds;
    std::int16_t definition = 0;
    std::int32_t refCon = 0;
    std::string title;
    std::uint16_t positioning = 0;
};

// A 'WINd' resource in its stored form.
inline Bytes TemplateBytes(const Template& source)
{
    Bytes bytes;
    Put16(bytes, source.bounds.top);
    Put16(bytes, source.bounds.left);
    Put16(bytes, source.bounds.bottom);
    Put16(bytes, source.bounds.right);
    Put16(bytes, source.definition);
    Put16(bytes, 0);
    Put16(bytes, 1);
    Put32(bytes, source.refCon);
    // The title is a length byte followed by its characters, so it must not exceed 255 bytes.
    bytes.push_back(static_cast<std::uint8_t>(source.title.size()));
    bytes.insert(bytes.end(), source.title.begin(), source.title.end());
    // Pads the length byte and title together to an even size: "Document" takes 1 + 8 = 9 bytes
    // and gets a zero, "Palette" takes 1 + 7 = 8 and gets none.
    if (source.title.size() % 2 == 0) {
        bytes.push_back(0);
    }
    Put16(bytes, source.positioning);
    return bytes;
}

// Gives 0 when the call returns normally, so a thrown code of 0 looks the same as no exception.
// Exceptions of other types pass through to the caller.
inline std::int32_t ThrownCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::CodeException& error) {
        return error.Code();
    }
    return 0;
}

// A pane's frame at (left, top) of its superview's image.
inline SPaneInfo PaneFrame(LView& superView, std::int32_t left, std::int32_t top, std::int16_t width,
                           std::int16_t height)
{
    SPaneInfo info;
    info.width = width;
    info.height = height;
    info.left = left;
    info.top = top;
    info.superView = &superView;
    return info;
}

// Template ids of the fixture's resource file.
constexpr std::int16_t kDocument = 128;      // definition 0, content (100, 100) 300 x 200
constexpr std::int16_t kPalette = 129;       // definition 2065
constexpr std::int16_t kDialog = 130;        // definition 5
constexpr std::int16_t kZoomer = 131;        // definition 8

// Windows over the stacking record (no real window system), a resource
// file of window templates, and a 1024 x 768 available screen area at
// (0, 0). Windows left over are deleted afterwards.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetWindowSystem(&system_);
        platform::SetAvailableScreenAreaForTesting(platform::DeviceRect {0, 0, 1024, 768});
        gDefaultSuperView = nullptr;
        gDefaultSuperCommander = nullptr;
        AddTemplate({kDocument, {100, 100, 300, 400}, 0, 0, "Document", 0});
        AddTemplate({kPalette, {50, 700, 250, 850}, 2065, 0, "Palette", 0});
        AddTemplate({kDialog, {200, 200, 300, 400}, 5, 0, "Dialog", 0});
        AddTemplate({kZoomer, {100, 100, 300, 400}, 8, 0, "Zoomer", 0});
    }

    void TearDown() override
    {
        const LArray& windows = LWindow::GetWindowList();
        // Deleting a window takes it off the list, which is what ends this loop. Indexes start at
        // 1, so Count() names the last window.
        while (windows.Count() > 0) {
            LWindow* window = nullptr;
            windows.GetItem(windows.Count(), &window);
            delete window;
        }
        CloseFile();
        platform::SetAvailableScreenAreaForTesting(std::nullopt);
        // system_ is a member of this fixture and goes with it, so the global pointer must be
        // cleared here.
        platform::SetWindowSystem(nullptr);
        platform::FlushDeferredReleases();
        gDefaultSuperView = nullptr;
        gDefaultSuperCommander = nullptr;
        LCommander::SetTarget(nullptr);
    }

    // Adds a template (replacing one of the same id) and reopens the file.
    void AddTemplate(const Template& source) { AddResource(platform::MakeFourCC("WINd"), source.id, TemplateBytes(source)); }

    void AddResource(platform::FourCC type, std::int16_t id, Bytes data)
    {
        // There is one entry per type and id, and the latest wins.
        std::erase_if(entries_, [&](const platform::ResourceEntry& entry) { return entry.type == type && entry.id == id; });
        platform::ResourceEntry entry;
        entry.type = type;
        entry.id = id;
        entry.data = std::move(data);
        entries_.push_back(std::move(entry));
        // The file is rewritten whole from entries_, so the open one is closed first.
        CloseFile();
        const std::filesystem::path path = folder_ / "Windows.qtr";
        ASSERT_EQ(platform::WriteResourceFile(path, entries_), platform::kNoError);
        platform::FileSpec spec;
        spec.path = path;
        spec.name = path.filename().string();
        file_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(file_, 0);
    }

    static SWindowInfo Info(std::int16_t templateID, std::int16_t layer, std::uint32_t attributes = LWindow::kAttrEnabled)
    {
        SWindowInfo info;
        info.templateID = templateID;
        info.layer = layer;
        info.attributes = attributes;
        return info;
    }

    platform::StackingRecord system_;

private:
    void CloseFile()
    {
        // Zero means no file is open, so a second call in a row does nothing.
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
            file_ = 0;
        }
    }

    ScratchFolder folder_;
    std::vector<platform::ResourceEntry> entries_;
    platform::FileRef file_ = 0;
};

} // namespace window_test
