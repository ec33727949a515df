// The sky document file through the document: the round trip of a sky with
// every kind of state, the versions it reads, and the damaged files it
// refuses on each read path (open, Revert, a dropped file) with nothing
// changed.

#include <cmath>
#include <functional>
#include <limits>

#include "astro/core/constants.h"
#include "astro/planet_surface_location.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/space_flight_location.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/messier/messier_selection.h"
#include "skydata/options/option_set_list.h"
#include "skyview/options_file.h"
#include "skyview/sky_document_window.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/skyview/sky_document_fixture.h"

namespace {

// The fraction .3125 is 5/16, so a double holds this day exactly and the tests can compare it with
// EXPECT_EQ after it has been through a file.
constexpr double kDocFileJulianDay = 2460123.3125;
constexpr std::int32_t kDocFileMarsId = 6;
constexpr std::int32_t kDocFileJupiterId = 9;
// A name of 31 bytes with a Windows-1252 "é".
constexpr const char* kDocFileName = "Observatoire de Haute-Provenc\xE9!";
// Twelve degrees in radians, about 0.2094. The view takes a scale instead of an angle, so the
// tests pass this through ScaleForFieldOfView first.
constexpr double kDocFileField = 12.0 * kRadiansPerDegree;

// Builds the four bytes by hand, highest byte first, so that the expected bytes don't depend on
// the stream code under test or on the byte order of the machine. The version 20, for example,
// becomes 00 00 00 14.
std::string DocFileInt32(std::uint32_t value)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    return bytes;
}

std::string DocFileDouble(double value)
{
    std::uint64_t bits = 0;
    // Copying the bits keeps the exact pattern of the double, a NaN included, where a cast to an
    // integer would convert the value. The high word then goes out before the low one, which gives
    // eight bytes in the same order as DocFileInt32.
    std::memcpy(&bits, &value, sizeof bits);
    return DocFileInt32(static_cast<std::uint32_t>(bits >> 32)) + DocFileInt32(static_cast<std::uint32_t>(bits));
}

// Builds files both through the document and by hand, and runs them through the read paths. The
// hand-made parts count on this layout of a version 20 file: 4 bytes of version, 10 bytes of
// window placement, the state's record from offset 14, a 4-byte count of views and the view record
// at the end.
class SkyDocumentFileTest : public SkyDocumentFixture {
protected:
    // A sky with every part changed from a new one's, seen through a view
    // with its own flip, gaze, field and selection.
    void Furnish(TSkyDocument& document, std::unique_ptr<TViewingLocation> location)
    {
        TSkyState& state = document.GetSkyState();
        state.GetTimeFlow()->SetJulianDay(kDocFileJulianDay, false);
        state.GetTimeFlow()->SetStep(3, 4);
        state.GetTimeFlow()->SetFlowMode(kFlowForward, false);
        state.ObeyCommand(kCmdOrientEquatorial, nullptr);
        state.SetSelection(std::make_unique<TMessierSelection>(31));
        state.AddToSelection(std::make_unique<TSolarBodySelection>(*state.FindBody(kDocFileMarsId)));
        state.AddToSelection(std::make_unique<TSkyPointSelection>(FixedVector3 {0, 0x7FFFFFFF, 0}));
        // Each flag is inverted instead of being set to a fixed value, so it differs from a new
        // sky's whatever the default is. A layer without options has nothing to store and is
        // passed over.
        for (TSkyLayer* layer : state.GetLayers()) {
            if (layer->options != nullptr) {
                layer->options->shown = !layer->options->shown;
            }
        }
        state.GetSkyOptions().chartView = true;
        state.FindBody(kDocFileMarsId)->SetShowOrbit(!state.FindBody(kDocFileMarsId)->GetShowOrbit());
        state.FindBody(kDocFileJupiterId)->ToggleTrailA();
        // Last, so that a swap to the window of the new location has made
        // its own changes before the file is written.
        state.SetViewingLocation(std::move(location));
        // Objects waiting for destruction go now, and the view is fetched only afterwards, so the
        // pointer is to the view that remains once the location has been changed.
        platform::DestroyDeferredObjects();
        TSkyView* view = document.GetSkyView();
        // This assertion returns from Furnish alone. The calling test carries on after it, with
        // the failure recorded.
        ASSERT_NE(view, nullptr);
        view->SetFlipMode(kCmdFlipVertical);
        view->ApplyFieldOfView(view->ScaleForFieldOfView(kDocFileField), true);
        // The view gets its own selection, 42, while the state's selection starts with 31. A
        // mix-up of the two records would show in the bytes.
        view->SetSelection(std::make_unique<TMessierSelection>(42), false, false);
        // Marks the document as changed after the other steps, so that a test which finds it
        // unmodified after saving knows that the save cleared the mark.
        state.SetChanged(true);
    }

    std::unique_ptr<TViewingLocation> Surface(TSkyState& state)
    {
        auto location = std::make_unique<TPlanetSurfaceLocation>(&state, TPlanetSurfaceLocation::kEarthId);
        location->SetLatitude(0.75);
        // The name has 31 bytes and one of them lies outside ASCII, so a name that is cut short or
        // re-encoded on the way comes back different.
        location->SetName(kDocFileName);
        location->SetZoneOffset(36000);
        location->SetDaylightSaving(true);
        return location;
    }

    std::filesystem::path RoundTripPath() const
    {
        return std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skywindow" / "round-trip.ovf";
    }

    // The file of that version built from the document: the head, the
    // state's record and one view state (inside the state's record in
    // version 2, after the location).
    static std::string VersionBytes(TSkyDocument& document, std::int32_t version)
    {
        // The state and view records are written in the format of the requested version, not by
        // rewriting the number in front of a current file.
        TSkyState& state = document.GetSkyState();
        std::string stateBytes = WriteSkyStateBytes(state, version);
        std::string view = ViewBytes(*document.GetSkyView(), version);
        std::string bytes = DocFileInt32(static_cast<std::uint32_t>(version));
        if (version >= kFirstVersionWithPlacement) {
            // The length of 10 is given because the text holds zero bytes, which would otherwise
            // end it at once. The sides are two bytes each, high byte first: top 0x0040 = 64, left
            // 64, bottom 0x0240 = 576, right 0x0340 = 832. Then come the shown byte, 1, and a
            // closing 0.
            bytes += std::string("\0\x40\0\x40\x02\x40\x03\x40\x01\x00", 10);
        }
        if (version == 2) {
            // The clock and the location, the view block where the legacy
            // window state stood, no selection, no option sets and the
            // one-byte terminator.
            LHandleStream location;
            {
                // The version applies to the stream code only while this object lives, so the
                // location has to be written inside the braces.
                const ScopedOptionsStreamVersion scoped(version);
                state.GetViewingLocation()->WriteToStream(location);
            }
            // Comes to 34 bytes, the length of the clock at the front of the state's record. The
            // rest of that record is dropped, because version 2 wants the view straight after the
            // location. The location is written afresh instead of being cut out, as its length
            // isn't known here.
            const std::size_t clockBytes = 4 + 8 + 1 + 8 + 4 + 1 + 8;
            return bytes + stateBytes.substr(0, clockBytes) + StreamBytes(location) + view + DocFileInt32(0) +
                   DocFileInt32(0) + std::string(1, '\0');
        }
        return bytes + stateBytes + DocFileInt32(1) + view;
    }

    // What a refused read must leave alone. State and view are kept as their written bytes, so a
    // comparison covers each value that is stored without naming it. The other fields are things
    // the records don't show: the number of undo steps, the modified mark, the window title and
    // the file's path, which is an empty text for a document without a file.
    struct Snapshot {
        std::string state;
        std::string view;
        std::int32_t undoCount = 0;
        bool modified = false;
        std::string title;
        std::string file;
    };

    static Snapshot SnapshotOf(TSkyDocument& document)
    {
        Snapshot snapshot;
        snapshot.state = WriteSkyStateBytes(document.GetSkyState());
        snapshot.view = ViewBytes(*document.GetSkyView());
        snapshot.undoCount = document.GetSkyState().GetUndoHistory().GetCount();
        snapshot.modified = document.IsModified();
        snapshot.title = TitleOf(document);
        snapshot.file = document.GetFile() != nullptr ? document.GetFile()->Specifier().path.string() : "";
        return snapshot;
    }

    // The text in what names the read path in a failure message, since the same checks serve both
    // Revert and the drop.
    static void ExpectUnchanged(TSkyDocument& document, const Snapshot& before, const char* what)
    {
        const Snapshot after = SnapshotOf(document);
        EXPECT_EQ(after.state, before.state) << what;
        EXPECT_EQ(after.view, before.view) << what;
        EXPECT_EQ(after.undoCount, before.undoCount) << what;
        EXPECT_EQ(after.modified, before.modified) << what;
        EXPECT_EQ(after.title, before.title) << what;
        EXPECT_EQ(after.file, before.file) << what;
    }

    // A saved document with a history step and a change, for Revert.
    TSkyDocument& SavedDocument(const std::filesystem::path& path)
    {
        TSkyDocument& document = NewDocument();
        document.DoSaveAs(SpecOf(path), kAnyFileType);
        // This comes after the save, so the document in memory is one day ahead of its file. A
        // Revert that succeeds has something to undo, and one that is refused has something to
        // keep. The caller deletes the document.
        document.GetSkyState().GetTimeFlow()->SetJulianDay(kDocFileJulianDay + 1.0, false);
        document.GetSkyState().SetChanged(true);
        return document;
    }

    // The item each read path reports for the file: opening, Revert of a
    // document saved to that place, and a drop on another document. 0 when
    // the path read the file.
    std::vector<std::int16_t> ItemsOnEveryPath(const std::string& bytes, bool expectUnchanged = true)
    {
        // Filled in a fixed order: open, Revert, drop. A file refused with item 6 on each path
        // gives {6, 6, 6}, and a readable one gives {0, 0, 0}.
        std::vector<std::int16_t> items;
        const std::filesystem::path path = scratch_ / "Read.ovf";
        WriteBytes(path, bytes);
        // The alert list outlives each step, so it is emptied before each read. Otherwise the
        // front item could belong to an earlier path.
        Alerts().clear();
        TSkyDocument* opened = OpenDocument(path);
        items.push_back(Alerts().empty() ? 0 : Alerts().front().item);
        // A document and an alert exclude each other: a failed opening must be reported, and a
        // successful one must be silent.
        EXPECT_EQ(opened == nullptr, !Alerts().empty());
        delete opened;

        const std::filesystem::path revertPath = scratch_ / "Revert.ovf";
        TSkyDocument& reverted = SavedDocument(revertPath);
        // Replaces the properly saved file behind the open document's back, so that Revert meets
        // the bytes under test. The snapshot follows, just before the Revert.
        WriteBytes(revertPath, bytes);
        const Snapshot beforeRevert = SnapshotOf(reverted);
        Alerts().clear();
        reverted.DoRevert();
        items.push_back(Alerts().empty() ? 0 : Alerts().front().item);
        if (!Alerts().empty() && expectUnchanged) {
            ExpectUnchanged(reverted, beforeRevert, "refused revert");
        }
        delete &reverted;

        TSkyDocument& target = NewDocument();
        const Snapshot beforeDrop = SnapshotOf(target);
        Alerts().clear();
        const bool read = target.ReadFromFile(SpecOf(path));
        items.push_back(Alerts().empty() ? 0 : Alerts().front().item);
        EXPECT_EQ(read, Alerts().empty());
        if (!read && expectUnchanged) {
            ExpectUnchanged(target, beforeDrop, "refused drop");
        }
        delete &target;
        // Leaves no destruction pending from these documents when the next set of bytes is tried.
        // Read.ovf stays in the scratch folder, and callers open it again to look at its contents.
        platform::DestroyDeferredObjects();
        return items;
    }
};

TEST_F(SkyDocumentFileTest, RoundTripKeepsEveryValueAndWritesTheSameBytes)
{
    // Each case pairs a kind of viewing location with its own file. The location is a function
    // because it needs the state of a document that doesn't exist yet. The flight flag leaves out
    // the comparison of window bounds after reopening.
    const struct {
        const char* name;
        std::function<std::unique_ptr<TViewingLocation>(TSkyState&)> location;
        std::filesystem::path file;
        bool flight = false;
    } cases[] = {
        {"surface", [this](TSkyState& state) { return Surface(state); }, RoundTripPath()},
        {"fixed point in space",
         [](TSkyState& state) {
             auto location = std::make_unique<TSpaceLocation>(&state);
             location->SetPosition(Vector3 {-3.0, 0.5, 1.0});
             return std::unique_ptr<TViewingLocation>(std::move(location));
         },
         scratch_ / "Space.ovf"},
        {"space flight at rest",
         [](TSkyState& state) { return std::unique_ptr<TViewingLocation>(std::make_unique<TSpaceFlightLocation>(&state)); },
         scratch_ / "Flight.ovf", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(c.file.parent_path());
        TSkyDocument& written = NewDocument();
        Furnish(written, c.location(written.GetSkyState()));
        written.DoSaveAs(SpecOf(c.file), kAnyFileType);
        ASSERT_TRUE(Alerts().empty());
        EXPECT_FALSE(written.IsModified());
        EXPECT_EQ(TitleOf(written), c.file.filename().string());
        // The expected records come from the live document while it is still open, and are
        // compared with slices of the file. Together with the version, the placement and the count
        // they check the file from both ends.
        const std::string bytes = ReadBytes(c.file);
        const std::string stateBytes = WriteSkyStateBytes(written.GetSkyState());
        const std::string viewBytes = ViewBytes(*written.GetSkyView());
        EXPECT_EQ(bytes.substr(0, 4), DocFileInt32(20));
        // Offset 14 is the 4 bytes of version plus the 10 of placement.
        EXPECT_EQ(bytes.substr(14, stateBytes.size()), stateBytes);
        EXPECT_EQ(bytes.substr(bytes.size() - viewBytes.size()), viewBytes);
        EXPECT_EQ(bytes.substr(14 + stateBytes.size(), 4), DocFileInt32(1));
        const platform::ToolboxRect bounds = static_cast<TSkyDocumentWindow*>(written.GetWindow())->GetBounds();
        const auto placed = [](const platform::ToolboxRect& rect) {
            std::string text;
            for (const std::int16_t side : {rect.top, rect.left, rect.bottom, rect.right}) {
                // Keeps the low two bytes of the four: a side of 64 becomes 00 00 00 40 and then
                // 00 40. Four sides and the shown byte make the 9 bytes that are compared at
                // offset 4.
                text += DocFileInt32(static_cast<std::uint16_t>(side)).substr(2);
            }
            return text + '\1';
        };
        EXPECT_EQ(bytes.substr(4, 9), placed(bounds)) << "the window's content rectangle, shown";
        // The first document goes before the file is opened, so what the second one shows can only
        // come from the file.
        delete &written;
        platform::DestroyDeferredObjects();

        TSkyDocument* opened = OpenDocument(c.file);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(WriteSkyStateBytes(opened->GetSkyState()), stateBytes);
        EXPECT_EQ(ViewBytes(*opened->GetSkyView()), viewBytes);
        EXPECT_EQ(opened->GetSkyState().GetViewingLocation()->GetName(),
                  std::string(c.name) == "surface" ? kDocFileName : opened->GetSkyState().GetViewingLocation()->GetName());
        EXPECT_FALSE(opened->IsModified());
        EXPECT_TRUE(opened->HasFile());
        if (!c.flight) {
            EXPECT_EQ(placed(static_cast<TSkyDocumentWindow*>(opened->GetWindow())->GetBounds()), placed(bounds))
                << "the window opens where it was";
        }
        opened->DoSave();
        EXPECT_EQ(ReadBytes(c.file), bytes) << "saving again writes the same bytes";

        // The same file read through Revert and through a drop.
        opened->GetSkyState().GetTimeFlow()->SetJulianDay(kDocFileJulianDay - 10.0, false);
        opened->GetSkyState().SetChanged(true);
        opened->DoRevert();
        EXPECT_FALSE(opened->IsModified());
        EXPECT_EQ(WriteSkyStateBytes(opened->GetSkyState()), stateBytes);
        EXPECT_EQ(ViewBytes(*opened->GetSkyView()), viewBytes);
        TSkyDocument& target = NewDocument();
        // The target is a new document with default values, so equal bytes afterwards mean that
        // the drop replaced both its state and its view.
        EXPECT_TRUE(target.ReadFromFile(SpecOf(c.file)));
        platform::DestroyDeferredObjects();
        EXPECT_EQ(WriteSkyStateBytes(target.GetSkyState()), stateBytes);
        EXPECT_EQ(ViewBytes(*target.GetSkyView()), viewBytes);
        EXPECT_FALSE(target.HasFile()) << "a dropped document keeps its own file";
        EXPECT_TRUE(Alerts().empty());
        delete &target;
        delete opened;
        platform::DestroyDeferredObjects();
    }
}

TEST_F(SkyDocumentFileTest, VersionsTwoToTwentyReadAndOthersAreRefused)
{
    TSkyDocument& donor = NewDocument();
    donor.GetSkyState().SetViewingLocation(std::make_unique<TSpaceLocation>(&donor.GetSkyState()));
    donor.GetSkyState().GetTimeFlow()->SetJulianDay(kDocFileJulianDay, false);
    donor.GetSkyView()->ApplyFieldOfView(donor.GetSkyView()->ScaleForFieldOfView(kDocFileField), true);
    const struct {
        std::int32_t version;
        // The alert item expected for the version, with 0 for a file that reads. Version 1 is just
        // below the range and gives 2, and version 21 is just above it and gives 3.
        std::int16_t item;
    } cases[] = {{1, 2}, {2, 0}, {3, 0}, {19, 0}, {20, 0}, {21, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        std::string bytes;
        if (c.version == 1 || c.version == 21) {
            // Only the first four bytes differ from a good version 20 file, so the refusal can
            // come from nothing but the number.
            bytes = DocFileInt32(static_cast<std::uint32_t>(c.version)) + VersionBytes(donor, 20).substr(4);
        } else {
            bytes = VersionBytes(donor, c.version);
        }
        EXPECT_EQ(ItemsOnEveryPath(bytes), std::vector<std::int16_t>(3, c.item));
        if (c.item == 0) {
            TSkyDocument* opened = OpenDocument(scratch_ / "Read.ovf");
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->GetSkyState().GetTimeFlow()->GetJulianDay(), kDocFileJulianDay);
            // The field is compared with a tolerance because it was turned into a scale and back,
            // which can round. The day is stored as it is and must match exactly.
            EXPECT_NEAR(opened->GetSkyView()->GetFieldOfViewValue(), kDocFileField, 1e-9);
            delete opened;
        }
    }
}

TEST_F(SkyDocumentFileTest, DamagedFilesAreRefusedWithItemSixAndChangeNothing)
{
    TSkyDocument& source = NewDocument();
    source.GetSkyView()->SetSelection(std::make_unique<TMessierSelection>(42), false, false);
    const std::string good = VersionBytes(source, 20);
    const std::string view = ViewBytes(*source.GetSkyView());
    // The selected object's record: after the flip byte, flip mode, three
    // doubles and the selected word.
    const std::size_t selectionStart = good.size() - view.size() + 1 + 4 + 24 + 4;

    // Every prefix of the file fails the common check, except inside the
    // selected object's record, which reads without that selection.
    std::unique_ptr<TSkyState> scratch = MakeState();
    // Starts at 0 bytes and stops one short of the whole file. The stream is new for each length,
    // while one scratch state serves them all.
    for (std::size_t length = 0; length < good.size(); ++length) {
        const std::unique_ptr<LHandleStream> stream = SkyStreamOf(good.substr(0, length));
        bool refused = false;
        try {
            CheckSkyDocument(*stream, *scratch);
        } catch (const platform::CodeException& error) {
            // A refusal counts only with the assertion code. Another code fails the check here and
            // again below, where refused is still false.
            refused = error.Code() == static_cast<std::int32_t>(platform::kCodeAssertion);
            EXPECT_TRUE(refused) << length << " threw " << error.Code();
        }
        // The boundary is 33 bytes into the view record, 1 + 4 + 24 + 4. A file that ends exactly
        // there has no byte of the selection's record and is accepted.
        EXPECT_EQ(refused, length < selectionStart) << length;
    }

    // On each path: prefixes cut in the head, the state, the count and the
    // view, a count of 0 and a NaN Julian day.
    std::string nanDay = good;
    // The day follows the first 4 bytes of the state's record, so it fills offsets 18 to 25. Eight
    // bytes replace eight, and the fields behind it stay in place.
    nanDay.replace(14 + 4, 8, DocFileDouble(std::numeric_limits<double>::quiet_NaN()));
    std::string noViews = good;
    // The count is the 4 bytes just before the view record. The view itself is left in the file,
    // so only the count is wrong.
    noViews.replace(good.size() - view.size() - 4, 4, DocFileInt32(0));
    // The cuts fall inside different parts. Nine bytes hold the version and half of the placement,
    // and 10 bytes of view hold the flip byte, the flip mode and 5 bytes of the first double.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the placement", good.substr(0, 9)},
        {"cut in the state", good.substr(0, good.size() / 2)},
        {"cut before the view", good.substr(0, good.size() - view.size())},
        {"cut in the view", good.substr(0, good.size() - view.size() + 10)},
        {"no views", noViews},
        {"NaN Julian day", nanDay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ItemsOnEveryPath(c.bytes), std::vector<std::int16_t>(3, 6));
    }
    // Cut anywhere inside the selected object's record, the file opens
    // without a selection: the record's missing bytes never read as zeros.
    for (std::size_t length = selectionStart; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(ItemsOnEveryPath(good.substr(0, length)), std::vector<std::int16_t>(3, 0));
        TSkyDocument* opened = OpenDocument(scratch_ / "Read.ovf");
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetSkyView()->GetViewSelection(), nullptr);
        delete opened;
    }
}

TEST_F(SkyDocumentFileTest, FailedOpeningLeavesNothingBehind)
{
    // The four bytes of the version are the whole file. The number is refused with item 2, and not
    // the missing rest with item 6.
    WriteBytes(scratch_ / "Old.ovf", DocFileInt32(1));
    TSkyDocument& kept = NewDocument();
    // Taken once the kept document exists, so the later comparisons show only what the failed
    // openings added.
    const std::int32_t created = TSkyDocument::DocumentsCreated();
    const std::int32_t windows = LWindow::GetWindowList().Count();
    const std::size_t states = TSkyState::AllSkyStates().size();
    EXPECT_THROW(TSkyDocument(&application_, SpecOf(scratch_ / "Old.ovf")), platform::CodeException);
    EXPECT_THROW(TSkyDocument(&application_, SpecOf(scratch_ / "Missing.ovf")), platform::CodeException);
    // Windows and other objects may only be waiting for destruction, so they have to go before
    // they are counted.
    platform::DestroyDeferredObjects();
    EXPECT_EQ(Alerts(), (std::vector<SkyDocumentAlert> {{kLayoutGenericNote, 2}, {kLayoutGenericNote, 6}}));
    EXPECT_EQ(TSkyDocument::SkyDocuments(), std::vector<TSkyDocument*> {&kept});
    EXPECT_EQ(TSkyDocument::DocumentsCreated(), created);
    EXPECT_EQ(LWindow::GetWindowList().Count(), windows);
    EXPECT_EQ(TSkyState::AllSkyStates().size(), states);

    // A file whose sky reads but whose view does not leaves the options
    // manager's current sets as they were.
    TSkyDocument& changed = NewDocument();
    // Makes this sky's flags the opposite of what they were, so that option sets leaking from the
    // file would differ from those of the kept sky.
    for (TSkyLayer* layer : changed.GetSkyState().GetLayers()) {
        if (layer->options != nullptr) {
            layer->options->shown = !layer->options->shown;
        }
    }
    std::string badView = VersionBytes(changed, 20);
    const std::string view = ViewBytes(*changed.GetSkyView());
    // Hits the third double of the view record, 1 + 4 + 16 = 21 bytes in. The state in front of it
    // is intact, so the reading gets past the sky before it fails.
    badView.replace(badView.size() - view.size() + 1 + 4 + 16, 8,
                    DocFileDouble(std::numeric_limits<double>::quiet_NaN()));
    WriteBytes(scratch_ / "BadView.ovf", badView);
    const auto shownFlags = [] {
        std::vector<bool> shown;
        for (const TOptionSet* set : gOptionsManager->GetCurrentSets()) {
            shown.push_back(set->shown);
        }
        return shown;
    };
    // Writing captured the changed sky's sets; the current sets go back to
    // the other sky's.
    gOptionsManager->CaptureFromSkyState(kept.GetSkyState());
    const std::vector<bool> before = shownFlags();
    EXPECT_THROW(TSkyDocument(&application_, SpecOf(scratch_ / "BadView.ovf")), platform::CodeException);
    EXPECT_EQ(shownFlags(), before);

    // No note while no program application is on duty.
    shell_.program = nullptr;
    Alerts().clear();
    EXPECT_THROW(TSkyDocument(&application_, SpecOf(scratch_ / "Old.ovf")), platform::CodeException);
    EXPECT_TRUE(Alerts().empty());
    // These two ask for the alert of an error code directly, without a file. The newer version
    // gives item 3, the same as a version 21 file.
    EXPECT_EQ(ReadFailureAlert(platform::kErrFileBusy).item, 5);
    EXPECT_EQ(ReadFailureAlert(kErrNewerFileVersion).item, 3);
}

} // namespace
