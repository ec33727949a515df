/*
 * Tests the way from a sky view to a web address: filling the address template, the field sizes
 * that qualify, and the command that opens a survey image or an object's look-up page. Server
 * texts, browser link, online images and machine type are put in place by scoped objects, so
 * destruction order matters. Opened addresses are recorded and each take empties the record.
 * Questions run in a modal loop fed by scripted events, so an answer has to be queued before the
 * command that asks.
 */
#include "web/online_images.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/machine_type.h"
#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/ports/time_palette.h"
#include "astro/sky_messages.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window_layering.h"
#include "platform/address_opener.h"
#include "platform/installed.h"
#include "platform/qt/host_window_qt.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "skyview/sky_view_commands.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/framework/solid_png.h"
#include "tests/palettes/tools_palette_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/web/bookmark_fixture.h"
#include "web/address_template.h"
#include "web/browser_link.h"
#include "web/plug_in_text.h"

namespace {

// Placeholders are a letter between underscores. These match the templates in the test server's
// texts, so the pure function and the whole command can be checked against the same address form.
constexpr const char* kOnlineImageTestTemplate =
        "http://bookmarks.test/cgi-local/dss.cgi?r=_r_&d=_d_&h=_h_&w=_w_&u=_u_&v=_v_&p=_p_";
constexpr const char* kLookupTestTemplate =
        "http://bookmarks.test/cgi-local/orbilink.cgi?key=_k_&name=_n_&groupid=_g_&u=_u_&v=_v_&p=_p_";
// One arc-minute in radians, pi / 10800.
constexpr double kOnlineTestArcMinute = 0.0002908882086657216;

AddressValues OnlineLookupValues(std::string name, std::int32_t key, std::int32_t group)
{
    // v is left at its default, which is why the expected addresses carry v=2.
    AddressValues values;
    values.n = std::move(name);
    values.k = key;
    values.g = group;
    values.u = 7;
    values.p = 65308;
    return values;
}

// The rows cover filling, encoding and number formatting. Right ascension -90 becomes 270.000000,
// and 359.9999999, which would print as 360.000000 with six decimals, becomes 0.000000. A
// placeholder inside a substituted name is not filled again, so "Nova _g_ Test" keeps its letters
// while the group lands in the template's own place. The byte E9 is turned into UTF-8 first and
// then encoded as %C3%A9.
TEST(AddressTemplate, FillsEachPlaceholderOnceInOnePass)
{
    AddressValues view;
    view.r = 90.0;
    view.d = 30.0;
    view.h = 10.0;
    view.w = 10.0;
    view.p = 65308;
    const struct {
        const char* what;
        std::string templateText;
        AddressValues values;
        std::string address;
    } rows[] = {
        {"the view's image", kOnlineImageTestTemplate, view,
         "http://bookmarks.test/cgi-local/dss.cgi?r=90.000000&d=30.000000&h=10.000000&w=10.000000&u=0&v=2&p=65308"},
        {"a name with a space, an ampersand and an accent (Windows-1252)", kLookupTestTemplate,
         OnlineLookupValues("M 31 & Andromeda \xE9", -5, 7500),
         "http://bookmarks.test/cgi-local/orbilink.cgi?key=-5&name=M%2031%20%26%20Andromeda%20%C3%A9&groupid=7500"
         "&u=7&v=2&p=65308"},
        {"a name holding a placeholder keeps it, the template's own takes the group", kLookupTestTemplate,
         OnlineLookupValues("Nova _g_ Test", 12, 2000),
         "http://bookmarks.test/cgi-local/orbilink.cgi?key=12&name=Nova%20_g_%20Test&groupid=2000&u=7&v=2&p=65308"},
        {"only the first occurrence is filled", "_v_/_v_/__v_", view, "2/_v_/__v_"},
        {"unknown letters stay", "_x_ _r", view, "_x_ _r"},
        {"right ascension wraps into [0, 360)", "_r_",
         [] { AddressValues v; v.r = -90.0; return v; }(), "270.000000"},
        {"a right ascension rounding to 360 is 0", "_r_",
         [] { AddressValues v; v.r = 359.9999999; return v; }(), "0.000000"},
        {"southern declinations keep their sign", "_d_",
         [] { AddressValues v; v.d = -30.25; return v; }(), "-30.250000"},
        {"reserved and control bytes are encoded", "_n_", OnlineLookupValues("a/b?c=d%e\x01~-._", 0, 0),
         "a%2Fb%3Fc%3Dd%25e%01~-._"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(FillAddressTemplate(row.templateText, row.values), row.address);
    }
}

TEST(AddressTemplate, TheAddressIsCutTo255Characters)
{
    AddressValues values;
    // Each ampersand grows to three characters, so the full text would be 2 + 600 = 602 long. The
    // cut at 255 leaves 253 for the name, 84 whole escapes and one lone percent sign: the limit
    // counts characters, not escapes.
    values.n = std::string(200, '&');
    const std::string address = FillAddressTemplate("x=_n_", values);
    EXPECT_EQ(address.size(), 255U);
    EXPECT_EQ(address.substr(0, 8), "x=%26%26");
}

// The smaller side decides: 40 x 29.9 is offered because 29.9 is below 30, and 30.5 x 45 is not.
// The larger side does not count, as 600 x 20 shows.
TEST(OnlineImageField, TheSmallerSideLiesStrictlyBetweenOneAndThirtyArcMinutes)
{
    const struct {
        double horizontal;   // arc-minutes
        double vertical;
        bool offered;
    } rows[] = {
        {20.0, 15.0, true},  {40.0, 29.9, true},  {30.5, 45.0, false},
        {0.99, 10.0, false}, {1.001, 5.0, true},  {600.0, 20.0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.horizontal) + " x " + std::to_string(row.vertical));
        EXPECT_EQ(IsOnlineImageField(row.horizontal * kOnlineTestArcMinute, row.vertical * kOnlineTestArcMinute),
                  row.offered);
    }
    // Exactly 1 and exactly 30 arc-minutes.
    constexpr double kThirtyArcMinutes = 0.008726646259971648;
    // Both limits are exclusive. The bounds are passed as plain constants, without a
    // multiplication that could round to a neighbouring value on the wrong side of the comparison.
    EXPECT_FALSE(IsOnlineImageField(kOnlineTestArcMinute, 20.0 * kOnlineTestArcMinute));
    EXPECT_FALSE(IsOnlineImageField(kOnlineTestArcMinute, kOnlineTestArcMinute));
    EXPECT_FALSE(IsOnlineImageField(kThirtyArcMinutes, 45.0 * kOnlineTestArcMinute));
    EXPECT_FALSE(IsOnlineImageField(kThirtyArcMinutes, kThirtyArcMinutes));
}

// The query of an address as key and value.
std::map<std::string, std::string> OnlineQueryOf(const std::string& address)
{
    // Walks from separator to separator, starting at the question mark. For "?r=90&d=30" the first
    // pass has at = 0 and next = 5 and takes the 4 characters "r=90". An address without a
    // question mark gives an empty map, and of a repeated key the last value stays. Values are not
    // decoded.
    std::map<std::string, std::string> query;
    std::size_t at = address.find('?');
    while (at != std::string::npos) {
        const std::size_t next = address.find('&', at + 1);
        const std::string pair = address.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        const std::size_t equals = pair.find('=');
        // A pair without an equals sign becomes a key with an empty value, since substr up to npos
        // takes the whole pair.
        query[pair.substr(0, equals)] = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        at = next;
    }
    return query;
}

// The sky direction at the middle of the view's last full drawing.
SphericalPosition DrawnMiddleOf(TSkyView& view)
{
    Rect16 frame {};
    FixedVector3 middle {};
    double scale = 0.0;
    // The view must have been painted before, as this reads back what that drawing used. The
    // angles returned are in radians.
    view.GetLastFullDrawing(frame, middle, scale);
    return CartesianToSpherical(FixedToVector(middle));
}

// A Time palette that keeps the flow modes it is asked to carry out.
class OnlineFlowTimePalette : public TTimePaletteInterface {
public:
    void TimeChanged(LWindow* /*skyWindow*/) override {}
    void StepChanged() override {}
    void ShowFlowMode() override {}
    // Modes are appended and not replaced, so a test sees repeated requests and their order.
    void SetFlowMode(std::int32_t mode) override { modes.push_back(mode); }

    std::vector<std::int32_t> modes;
};

// The bookmark texts without a server, in front of the others for the life
// of the object.
class OnlineNoServer {
public:
    // The comma operator creates the folder and then yields its path, so the directory exists
    // before the next member writes its texts into it.
    explicit OnlineNoServer(const std::filesystem::path& scratch)
        : folder_((std::filesystem::create_directories(scratch / "no server"), scratch / "no server"))
    {
    }

private:
    // Must stay declared ahead of the texts, because members are initialised in declaration order
    // and the texts use this path.
    std::filesystem::path folder_;
    BookmarkServerTexts texts_ {folder_, ""};
};

// A resource file of the test's own in front of the others for the life of
// the object.
class OnlineResourceFile {
public:
    OnlineResourceFile(const std::filesystem::path& path, const std::vector<platform::ResourceEntry>& entries)
    {
        // Expectations and not assertions, because the fatal kind returns from the function, which
        // a constructor does not allow.
        EXPECT_EQ(platform::WriteResourceFile(path, entries), platform::kNoError);
        platform::FileSpec spec;
        spec.path = path;
        file_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(file_, 0);
    }
    // Not copyable, because two owners would close the same file twice.
    OnlineResourceFile(const OnlineResourceFile&) = delete;
    OnlineResourceFile& operator=(const OnlineResourceFile&) = delete;
    ~OnlineResourceFile()
    {
        // A failed open leaves no valid reference, so there is nothing to close.
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
    }

private:
    platform::FileRef file_ = 0;
};

// The machine-type code set for the life of the object.
class OnlineMachineType {
public:
    // The old code is saved in the initialiser, before the body overwrites the global.
    explicit OnlineMachineType(std::int32_t code) : saved_(gMachineType) { gMachineType = code; }
    OnlineMachineType(const OnlineMachineType&) = delete;
    OnlineMachineType& operator=(const OnlineMachineType&) = delete;
    ~OnlineMachineType() { gMachineType = saved_; }

private:
    std::int32_t saved_;
};

// The program's sky, its Tools palette and an active view, the test server's
// texts in front of the program's, the browser link with its client and the
// online images installed. Questions are answered through the event script;
// one nobody expected is cancelled and kept.
class OnlineImagesViewTest : public ToolsPaletteFixture {
protected:
    static constexpr std::int32_t kOnlineTestMachine = 65308;

    OnlineImagesViewTest()
    {
        // The client is made here because no plug-in library is loaded to bring one; without it no
        // image would be available.
        link_.CreateClient();
        platform::TakeRecordedAddressesForTesting();
        // Runs when the script has no more events. With a question still open it presses Cancel so
        // that the modal loop can end, and keeps the text for the destructor to report; with none
        // open it does nothing.
        events_.SetWhenExhausted([this] {
            if (GetActiveModalWindow() == nullptr) {
                return;
            }
            std::string text;
            alert_fixtures::ClickFrontQuestionButton(LDialogHandler::kMsgCancel, text);
            unexpected_.push_back(text);
        });
    }
    ~OnlineImagesViewTest() override
    {
        platform::TakeRecordedAddressesForTesting();
        // The streamed text is evaluated just on failure, so front is not called on an empty list.
        EXPECT_TRUE(unexpected_.empty()) << unexpected_.front();
    }

    // The active view in the orientation, its middle at the right ascension
    // and declination (degrees, equator of J2000.0), its horizontal field
    // (arc-minutes) as asked; painted once.
    TSkyView& ViewAt(std::int32_t orientation, double rightAscension, double declination, double field)
    {
        TSkyView& view = ActiveView();
        // The orientation is set before pointing, so the given direction is applied to the view as
        // it will be drawn.
        state_->ObeyCommand(orientation, nullptr);
        // Pointed first: zooming in on a sky in real time locks the view on
        // its centre.
        view.PointAt(VectorToFixed(SphericalToCartesian(
                {rightAscension * kRadiansPerDegree, declination * kRadiansPerDegree, 1.0})));
        // The field arrives in arc-minutes and is turned into radians for the scale: 20 / 3437.75
        // is about 0.00582.
        view.ApplyFieldOfView(view.ScaleForFieldOfView(field / kArcMinutesPerRadianInTest), true);
        // Painting gives the view a last full drawing, which the image address is later compared
        // with.
        Paint(view);
        return view;
    }

    static bool Offered(TSkyView& view)
    {
        // Starts as false, so a command that the view leaves unanswered counts as not offered.
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        view.FindCommandStatus(kCmdDigitizedSkySurvey, enabled, usesMark, mark, name);
        return enabled;
    }

    void Answer(std::int32_t button)
    {
        // Only queues the click; call it before the command that opens the question. The button is
        // captured by value because the event runs after this method has returned, and the
        // question's text ends up in asked_.
        events_.Add(true, [this, button] { alert_fixtures::ClickFrontQuestionButton(button, asked_); });
    }

    // Reading also empties the record, so a second call reports just what was opened in between.
    static std::vector<std::string> Opened() { return platform::TakeRecordedAddressesForTesting(); }

    static constexpr double kArcMinutesPerRadianInTest = 3437.746770784939;

    // The order of these members matters: the server texts need the scratch folder, and the link
    // and the images must outlive the scoped objects that hold pointers to them.
    ScratchFolder scratch_;
    BookmarkServerTexts serverTexts_ {scratch_.Path()};
    TBrowserLink link_;
    platform::ScopedInstall<TBrowserLinkInterface> installedLink_ {&link_};
    TOrbilinkOnlineImages images_;
    platform::ScopedInstall<TOnlineImages> installedImages_ {&images_};
    OnlineMachineType machine_ {kOnlineTestMachine};
    ScriptedEventSource events_;
    std::string asked_;
    std::vector<std::string> unexpected_;
};

TEST_F(OnlineImagesViewTest, TheImageAddressCarriesTheViewsMiddleAndFields)
{
    TSkyView& view = ViewAt(kCmdOrientEquatorial, 90.0, 30.0, 20.0);
    ASSERT_TRUE(Offered(view));
    ASSERT_TRUE(view.ObeyCommand(kCmdDigitizedSkySurvey, nullptr));

    const std::vector<std::string> opened = Opened();
    ASSERT_EQ(opened.size(), 1U);
    // rfind with start position 0 can match just at the beginning, so this is a prefix test.
    EXPECT_EQ(opened[0].rfind("http://bookmarks.test/cgi-local/dss.cgi?r=", 0), 0U) << opened[0];
    std::map<std::string, std::string> query = OnlineQueryOf(opened[0]);
    const SphericalPosition drawn = DrawnMiddleOf(view);
    double horizontal = 0.0;
    double vertical = 0.0;
    view.GetFieldOfView(horizontal, vertical);
    // The values the view drew its middle and its fields with.
    EXPECT_NEAR(std::stod(query["r"]), drawn.longitude * kDegreesPerRadian, 2e-6);
    EXPECT_NEAR(std::stod(query["d"]), drawn.latitude * kDegreesPerRadian, 2e-6);
    EXPECT_NEAR(std::stod(query["w"]), horizontal * kArcMinutesPerRadianInTest, 1e-6);
    EXPECT_NEAR(std::stod(query["h"]), vertical * kArcMinutesPerRadianInTest, 1e-6);
    // Which are the ones asked for, to within a pixel.
    EXPECT_NEAR(std::stod(query["r"]), 90.0, 0.01);
    EXPECT_NEAR(std::stod(query["d"]), 30.0, 0.01);
    EXPECT_NEAR(std::stod(query["w"]), 20.0, 0.001);
    // The horizontal field was asked for, so the vertical one follows from the view's proportions.
    EXPECT_NEAR(std::stod(query["h"]), 20.0 * kViewHeight / kViewWidth, 0.001);
    for (const char* key : {"r", "d", "h", "w"}) {
        const std::string& value = query[key];
        // The point and six digits make 7: "90.000000" is 9 long with the point at index 2.
        EXPECT_EQ(value.size() - value.find('.'), 7U) << key << "=" << value << ": six decimals";
    }
    EXPECT_EQ(query["v"], "2");
    EXPECT_EQ(query["p"], std::to_string(kOnlineTestMachine));
    EXPECT_TRUE(asked_.empty()) << "an equatorial sky is not asked about";
    EXPECT_EQ(state_->GetOrientation(), kCmdOrientEquatorial);
}

// Away from the equatorial orientation the image opens first, then the
// question: Cancel keeps the orientation, Change Orientation takes the
// equatorial one.
TEST_F(OnlineImagesViewTest, AnotherOrientationIsOfferedTheEquatorialOne)
{
    TSkyView& view = ViewAt(kCmdOrientLocal, 90.0, 30.0, 20.0);
    ASSERT_TRUE(Offered(view));

    // Queued first, because the command below does not return until its question has been
    // answered.
    Answer(LDialogHandler::kMsgCancel);
    view.ObeyCommand(kCmdDigitizedSkySurvey, nullptr);
    // The byte 92 is the curly apostrophe in Windows-1252, the encoding the resource text is in.
    EXPECT_EQ(asked_, "Digitized Sky Survey images are shown using an equatorial orientation. Do you want the "
                      "active document\x92s orientation changed to match the DSS image?");
    const std::vector<std::string> opened = Opened();
    // One address is there although the question was cancelled, so the answer affects just the
    // orientation.
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(state_->GetOrientation(), kCmdOrientLocal);
    // The middle of the view, not the gaze, which a local view keeps lower.
    std::map<std::string, std::string> query = OnlineQueryOf(opened[0]);
    const SphericalPosition drawn = DrawnMiddleOf(view);
    EXPECT_NEAR(std::stod(query["r"]), drawn.longitude * kDegreesPerRadian, 2e-6);
    EXPECT_NEAR(std::stod(query["d"]), drawn.latitude * kDegreesPerRadian, 2e-6);

    // Cleared so that a text found afterwards can come just from the second question.
    asked_.clear();
    Answer(TOrbilinkOnlineImages::kChangeOrientationButton);
    view.ObeyCommand(kCmdDigitizedSkySurvey, nullptr);
    EXPECT_FALSE(asked_.empty());
    EXPECT_EQ(Opened().size(), 1U);
    EXPECT_EQ(state_->GetOrientation(), kCmdOrientEquatorial);
}

// The command, and the image, only while the link has its client, a server
// is set and the field suits.
TEST_F(OnlineImagesViewTest, TheCommandIsOfferedExactlyWhenAnImageIsAvailable)
{
    // A link whose CreateClient is not called, for the row that needs one without a client.
    TBrowserLink clientless;
    const struct {
        const char* what;
        double field;
        bool server;
        TBrowserLinkInterface* link;
        bool offered;
    } rows[] = {
        {"a 20-minute field", 20.0, true, &link_, true},
        {"a 2-degree field", 120.0, true, &link_, false},
        {"no server", 20.0, false, &link_, false},
        {"a link without its client", 20.0, true, &clientless, false},
        {"no link", 20.0, true, nullptr, false},
    };
    // One view serves all rows; each row sets its own field again, so the wide field of the second
    // row does not carry over.
    TSkyView& view = ViewAt(kCmdOrientEquatorial, 45.0, -10.0, 20.0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        view.ApplyFieldOfView(view.ScaleForFieldOfView(row.field / kArcMinutesPerRadianInTest), true);
        // Empty unless the row lacks a server. It goes at the end of the iteration, which brings
        // the texts with a server back for the next row.
        std::optional<OnlineNoServer> noServer;
        if (!row.server) {
            noServer.emplace(scratch_.Path());
        }
        // Takes the place of the fixture's link for this iteration; a null pointer stands for no
        // link at all.
        const platform::ScopedInstall<TBrowserLinkInterface> link(row.link);
        EXPECT_EQ(images_.ImageAvailable(view), row.offered);
        EXPECT_EQ(Offered(view), row.offered);
        // Given even when the command is not offered, to show that disabling is not the only
        // guard: no address may open then.
        view.ObeyCommand(kCmdDigitizedSkySurvey, nullptr);
        EXPECT_EQ(Opened().size(), row.offered ? 1U : 0U);
    }
}

TEST_F(OnlineImagesViewTest, TheImageStopsTheTimeFirstEvenWhenNoneIsAvailable)
{
    OnlineFlowTimePalette timePalette;
    const platform::ScopedInstall<TTimePaletteInterface> installed(&timePalette);
    // 120 arc-minutes is over the limit of 30, so no image is available, yet the time must still
    // be stopped.
    TSkyView& wide = ViewAt(kCmdOrientEquatorial, 45.0, 10.0, 120.0);
    // Called directly and not through the command, so the order inside OpenImage is tested without
    // the view's own check.
    images_.OpenImage(wide);
    EXPECT_EQ(timePalette.modes, std::vector<std::int32_t> {kFlowStopped});
    EXPECT_TRUE(Opened().empty());

    wide.ApplyFieldOfView(wide.ScaleForFieldOfView(20.0 / kArcMinutesPerRadianInTest), true);
    images_.OpenImage(wide);
    // The list still holds the entry from the first call, so two stops mean one for each call.
    EXPECT_EQ(timePalette.modes, (std::vector<std::int32_t> {kFlowStopped, kFlowStopped}));
    EXPECT_EQ(Opened().size(), 1U);
}

// The Tools palette's field-of-view indicator shows the online-image icon
// (here a red square of the test's own) exactly while an image is available.
TEST_F(OnlineImagesViewTest, TheFieldIndicatorShowsTheIconExactlyWhenAnImageIsAvailable)
{
    // Given without an alpha byte, so pixels are masked to their lower 24 bits before they are
    // compared.
    constexpr QRgb kIconRed = 0xFF0000;
    // Opened before the palette is made and kept to the end of the test, so that the icon is found
    // in this file whenever the indicator draws.
    const OnlineResourceFile icon(scratch_.Path() / "Online icon.qtr",
                                  {{platform::MakeFourCC("cicn"), 8000, std::nullopt, 0,
                                    window_test::SolidPng(32, 32, kIconRed)}});

    TToolsPalette& palette = MakePalette();
    LPane* indicator = palette.FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("ZSta")));
    ASSERT_NE(indicator, nullptr);
    // Forces a fresh drawing of the indicator and then counts red pixels inside its frame. The
    // image is fetched after the update, so it shows the present state and not the one before the
    // field or the server changed.
    const auto redPixels = [&] {
        indicator->Refresh();
        palette.UpdatePort();
        platform::ToolboxRect frame {};
        // The frame is in the coordinates of the window's port, which are used directly as pixel
        // positions in the backing image.
        EXPECT_TRUE(indicator->CalcPortFrameRect(frame));
        const QImage& image = platform::BackingImageOf(*palette.GetHostWindow());
        int red = 0;
        for (int v = frame.top; v < frame.bottom; ++v) {
            for (int h = frame.left; h < frame.right; ++h) {
                red += (image.pixel(h, v) & 0xFFFFFF) == kIconRed ? 1 : 0;
            }
        }
        return red;
    };
    TSkyView& view = ViewAt(kCmdOrientEquatorial, 45.0, 10.0, 20.0);
    EXPECT_GT(redPixels(), 0);
    view.ApplyFieldOfView(view.ScaleForFieldOfView(120.0 / kArcMinutesPerRadianInTest), true);
    EXPECT_EQ(redPixels(), 0);
    // Back to a field that qualifies, so that in the block below the missing server is the sole
    // reason for the icon to go.
    view.ApplyFieldOfView(view.ScaleForFieldOfView(20.0 / kArcMinutesPerRadianInTest), true);
    {
        // The inner block ends the life of these texts, and the server's own are in front again
        // for the last check.
        const OnlineNoServer noServer(scratch_.Path());
        EXPECT_EQ(redPixels(), 0);
    }
    EXPECT_GT(redPixels(), 0);
}

// The look-up page of an object: its key, name (encoded) and group.
TEST_F(BookmarkFixture, TheObjectLookUpCarriesTheObjectsKeyNameAndGroup)
{
    // This fixture brings the server texts, so the link, its client and the machine type are set
    // up here.
    TBrowserLink link;
    link.CreateClient();
    const platform::ScopedInstall<TBrowserLinkInterface> installed(&link);
    const OnlineMachineType machine(65308);
    platform::TakeRecordedAddressesForTesting();
    PlugInObjectInfo object {};
    // The name holds a placeholder, an ampersand and an accented byte at once, so it shows that
    // encoding and single-pass filling also hold on the path from a plug-in's object record.
    SetPlugInText(object.name, LPascalString255("Nova _g_ & \xE9"));
    // A negative key has to keep its sign in the address.
    object.identityCode = -123456;
    object.layerTypeId = 2000;

    OpenObjectLookup(object);
    const std::vector<std::string> opened = platform::TakeRecordedAddressesForTesting();
    ASSERT_EQ(opened.size(), 1U);
    const std::string expectedStart =
            "http://bookmarks.test/cgi-local/orbilink.cgi?key=-123456&name=Nova%20_g_%20%26%20%C3%A9&groupid=2000&u=";
    // The comparison stops after "&u=", because the value of u is not fixed by this test.
    EXPECT_EQ(opened[0].substr(0, expectedStart.size()), expectedStart);
    // The tail "&v=2&p=65308" is exactly 12 characters long; together with the start it leaves
    // just u unchecked.
    EXPECT_EQ(opened[0].substr(opened[0].size() - 12), "&v=2&p=65308");

    // From here to the end of the test these texts hide the server, while link and client stay in
    // place, so the missing server alone must stop the look-up.
    const OnlineNoServer noServer(folders_.Path());
    EXPECT_FALSE(BookmarkServerConfigured());
    OpenObjectLookup(object);
    EXPECT_TRUE(platform::TakeRecordedAddressesForTesting().empty());
}

} // namespace
