/*
 * Checks the scenery popup in two ways: the items it lists, and how it turns a scenery id into an
 * item and back. SetUp builds a chain in which order matters: the menu resource is opened, the
 * library is built over the fixture folder, and the popup is then made from its layout and found
 * by its pane code. The test compares items and ids, then saves a picture of the window. TearDown
 * takes the chain apart from the window end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/application/framework_registrar.h"
#include "framework/panes/layout_reader.h"
#include "platform/installed.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/horizon/scenery_library.h"
#include "skydata/horizon/scenery_popup.h"
#include "skydata/sky_data_classes.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/window_test_support.h"
#include "tests/skydata/horizon/scenery_fixture_folder.h"
#include "tests/skydata/horizon/scenery_menu_resources.h"
#include "tests/support/recorded_alerts.h"

namespace {

constexpr std::int16_t kSceneryPopupLayout = 3200;

// A window holding the test layout's 'LoSc' popup, made after the library
// over the fixture folder filled the Scenery menu.
class SceneryPopupTest : public window_test::WindowFixture {
protected:
    // A failed ASSERT here leaves SetUp at once and gtest skips the test body, but TearDown still
    // runs, so it has to cope with a library_ and menu_ that are still null.
    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterFrameworkClasses();
        RegisterSkyDataClasses();
        ASSERT_TRUE(layouts_.Open(ORVANTA_SCENERY_POPUP_LAYOUTS_FILE));
        menu_ = std::make_unique<SceneryMenuResources>();
        ::testing::internal::CaptureStderr();
        library_ = std::make_unique<TSceneryLibrary>(fixture_.Folder());
        ::testing::internal::GetCapturedStderr();
        window_ = new LWindow(Info(window_test::kDocument, 2));
        ASSERT_NE(CreateObjectsFromPPob(kSceneryPopupLayout, window_, window_), nullptr);
        popup_ = dynamic_cast<TSceneryPopup*>(
            window_->FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("LoSc"))));
        ASSERT_NE(popup_, nullptr);
        window_->Show();
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        library_.reset();
        menu_.reset();
        layouts_.Close();
        // Qt holds back deleteLater deletions until an event loop runs, and this test starts none,
        // so they are delivered by hand for all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        for (std::int16_t item = 1; item <= popup_->CountItems(); ++item) {
            LPascalString255 text;
            popup_->GetItemText(item, text);
            items.emplace_back(text.Text());
        }
        return items;
    }

    void Save(const char* name)
    {
        const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skydata";
        std::filesystem::create_directories(output);
        window_->UpdatePort();
        const QImage shot = platform::FrameWidgetOf(*window_->GetHostWindow())->grab().toImage();
        EXPECT_TRUE(shot.save(QString::fromStdString((output / name).string()), "PNG"));
    }

    SceneryFixtureFolder fixture_;
    RecordedAlerts ignoredAlerts_;
    alert_fixtures::OpenedResourceFile layouts_;
    std::unique_ptr<SceneryMenuResources> menu_;
    std::unique_ptr<TSceneryLibrary> library_;
    LWindow* window_ = nullptr;
    TSceneryPopup* popup_ = nullptr;
};

TEST_F(SceneryPopupTest, ListsNoneASeparatorAndTheSetsAndTranslatesIdsAndItems)
{
    EXPECT_EQ(Items(), (std::vector<std::string> {"None", "-", "A.scen", "Beach", "Dunes", "Meadow"}));
    EXPECT_EQ(popup_->GetSceneryId(), 0) << "without an installed library";

    const platform::ScopedInstall<TSceneryLibraryInterface> installed(library_.get());
    // Items count from 1, with None as 1 and the separator as 2, so id 7 selects item 4, Beach. Id
    // 99 belongs to no set and falls back to None, which reads back as 0.
    const struct {
        std::int32_t id;
        std::int32_t item;
        std::int32_t idShown;
    } cases[] {{7, 4, 7}, {1, 6, 1}, {99, 1, 0}, {3, 3, 3}, {0, 1, 0}};
    for (const auto& c : cases) {
        popup_->SetSceneryId(c.id);
        EXPECT_EQ(popup_->GetValue(), c.item) << "id " << c.id;
        EXPECT_EQ(popup_->GetSceneryId(), c.idShown) << "id " << c.id;
    }
    // Item 5 reads back as 7 although SetSceneryId(7) picks item 4: with a shared id the first set
    // wins, so going from item to id and back can change the item.
    popup_->SetValue(5);
    EXPECT_EQ(popup_->GetSceneryId(), 7) << "Dunes shares Beach's id";

    popup_->SetSceneryId(7);
    Save("scenery-popup.png");
}

} // namespace
