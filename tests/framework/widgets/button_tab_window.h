#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/application/framework_registrar.h"
#include "framework/core/listener.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/index_tab.h"
#include "framework/widgets/z_buttons.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "tests/framework/window_test_support.h"

namespace button_tab_test {

// Pane ids of the compiled test layout 4300.
constexpr std::int32_t kIconButton = 701;          // 'ZIcn' 'radi', icon 7200, message 9000
constexpr std::int32_t kTextButton = 702;          // 'ZTex' 'butt' repeating, "Delete", message 9001
constexpr std::int32_t kCluster = platform::MakeFourCC("Tail");   // 'CChe' "Tails", on, holding 703
constexpr std::int32_t kClusteredBox = 703;        // a native check box inside it
constexpr std::int32_t kTabs = platform::MakeFourCC("Tabs");      // 'AGAx' from list 4301 (12 items)
constexpr std::int32_t kTabbedView = platform::MakeFourCC("Tabb"); // scroll unit 165
constexpr std::int16_t kLayout = 4300;

// Every message heard, with the 16- or 32-bit number its parameter points
// at, read as it arrives.
class ValueHeard : public LListener {
public:
    explicit ValueHeard(bool sixteenBits) : sixteenBits_(sixteenBits) {}
    void ListenToMessage(std::int32_t message, void* param) override
    {
        messages.push_back(message);
        values.push_back(sixteenBits_ ? *static_cast<std::int16_t*>(param) : *static_cast<std::int32_t*>(param));
    }
    std::vector<std::int32_t> messages;
    std::vector<std::int32_t> values;

private:
    bool sixteenBits_;
};

// The framework's classes and the ones under test registered, the compiled
// test layouts open, and the test window built from layout 4300.
class ButtonTabWindow : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterFrameworkClasses();
        RegisterClassCreator(ZIconButton::kClassID, CreateFromStream<ZIconButton>);
        RegisterClassCreator(ZBasicTextButton::kClassID, CreateFromStream<ZBasicTextButton>);
        RegisterClassCreator(TClusteredCheckbox::kClassID, CreateFromStream<TClusteredCheckbox>);
        RegisterIndexTabClasses();
        platform::FileSpec spec;
        spec.path = ORVANTA_BUTTON_TAB_LAYOUTS_FILE;
        layouts_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(layouts_, 0);
        window_ = CreateWindow(kLayout, nullptr);
        ASSERT_NE(window_, nullptr);
        window_->Show();
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        platform::CloseResourceFile(layouts_);
    }

    template <typename T>
    T& Pane(std::int32_t paneID)
    {
        T* pane = dynamic_cast<T*>(window_->FindPaneByID(paneID));
        EXPECT_NE(pane, nullptr) << paneID;
        return *pane;
    }

    platform::FileRef layouts_ = 0;
    LWindow* window_ = nullptr;
};

} // namespace button_tab_test
