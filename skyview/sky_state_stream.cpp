/*
 * Writes a sky state to a stream and reads it back as one sequence of clock, location,
 * orientation, selection, option sets and body toggles, with branches for the older versions.
 * Reading takes two passes over the same bytes: CheckRecord parses the record and discards the
 * results, then the marker goes back and ReadChecked or ReadNew applies it. A malformed record is
 * therefore refused by an exception before an open sky is changed. ReadChecked refills an existing
 * sky, while ReadNew finishes one under construction. Write and both passes must agree on field
 * order and widths, so a format change touches all of them.
 */
#include <memory>
#include <vector>

#include "astro/planet_surface_location.h"
#include "astro/ports/time_palette.h"
#include "astro/reference_frames.h"
#include "astro/sky_clock.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/space_flight_location.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "framework/core/class_registry.h"
#include "framework/io/stream.h"
#include "framework/ports/application_shell.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/file_access.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/options/option_set.h"
#include "skydata/options/option_set_list.h"
#include "skyview/options_manager.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_clock_idler.h"
#include "skyview/sky_state.h"

namespace {

// The document versions a sky state reads.
constexpr std::int32_t kOldestSkyStreamVersion = 2;
// From this version on the orientation is stored.
constexpr std::int32_t kOrientationVersion = 4;
// Version 2 holds a legacy block after the location, and ends its body
// toggles with one byte.
constexpr std::int32_t kLegacyBlockVersion = 2;
constexpr std::int32_t kLegacyWindowStateBytes = 24;
// The 32-bit value after the window state; with this value a selection record follows, with others
// nothing does.
constexpr std::int32_t kLegacyRecordPresent = 1;
// From this version on body ids and the toggle terminator take 32 bits.
constexpr std::int32_t kLongBodyIdVersion = 3;
// The least a selection record holds: tag, kind and layer id.
constexpr std::int32_t kSmallestSelectionRecord = 10;

// Being noreturn, it lets callers use a checked pointer or value straight after the test without
// an else branch.
[[noreturn]] void RefuseSkyStream()
{
    platform::ThrowCode(platform::kCodeAssertion);
}

// Tested before the object is created, so a tag of some other registered class is refused without
// running that class's reader.
bool IsLocationClass(platform::FourCC classId)
{
    return classId == TPlanetSurfaceLocation::kClassId || classId == TSpaceLocation::kClassId ||
           classId == TSpaceFlightLocation::kClassId;
}

// One selection record: null when it is to be dropped (its object is
// missing or it fails its validity test); any other fault refuses the
// stream.
std::unique_ptr<TSkyObjectSelection> ReadSelectionRecord(LStream& stream, const TSkyReadContext& context)
{
    stream.CheckBytesLeft(sizeof(platform::FourCC));
    const platform::FourCC classId = stream.ReadInt32();
    std::unique_ptr<LRegistrable> made;
    try {
        made.reset(CreatePersistentObjectByClassID(classId, stream, context));
    } catch (const platform::CodeException& error) {
        // Only these two codes cost a single object; other failures go on to the caller and end
        // the whole read.
        if (error.Code() == static_cast<std::int32_t>(platform::kCodeTransferFailed) ||
            error.Code() == static_cast<std::int32_t>(platform::kCodeNilObject)) {
            return nullptr;
        }
        throw;
    }
    // Ownership stays with made until the cast has succeeded, so when the refusal throws, an
    // object of the wrong class is still freed.
    auto* selection = dynamic_cast<TSkyObjectSelection*>(made.get());
    if (selection == nullptr) {
        RefuseSkyStream();
    }
    made.release();
    std::unique_ptr<TSkyObjectSelection> record(selection);
    // The record's bytes have been consumed by now, so answering null drops this object while the
    // caller's count goes on with the next record.
    if (!record->IsValid()) {
        return nullptr;
    }
    return record;
}

// The selection count, bounded by what the stream can hold.
std::int32_t ReadSelectionCount(LStream& stream)
{
    stream.CheckBytesLeft(4);
    const std::int32_t count = stream.ReadSInt32();
    // Dividing the bytes left avoids the overflow that multiplying the count could cause. With 35
    // bytes left the limit is 35 / 10 = 3, so a count of 4 is refused before the loop starts.
    if (count < 0 || count > stream.BytesLeft() / kSmallestSelectionRecord) {
        RefuseSkyStream();
    }
    return count;
}

// Versions below 4 hold no such field: nothing is consumed and the local orientation is answered.
// From version 4 on, codes outside the range from kCmdOrientLocal to kCmdOrientGalactic refuse the
// stream.
std::int32_t ReadOrientation(LStream& stream, std::int32_t version)
{
    if (version < kOrientationVersion) {
        return kCmdOrientLocal;
    }
    stream.CheckBytesLeft(4);
    const std::int32_t orientation = stream.ReadSInt32();
    if (orientation < kCmdOrientLocal || orientation > kCmdOrientGalactic) {
        RefuseSkyStream();
    }
    return orientation;
}

// The legacy block of version 2: the window state is passed over and the
// record that may follow is read and thrown away. Answers the marker the
// document reads the window state from.
std::int32_t SkipLegacyBlock(LStream& stream, const TSkyReadContext& context)
{
    const std::int32_t windowState = stream.GetMarker();
    // Covers the 24 bytes skipped and the 4 of the marker value behind them, 28 in all, before the
    // position moves.
    stream.CheckBytesLeft(kLegacyWindowStateBytes + 4);
    stream.SetMarker(kLegacyWindowStateBytes, platform::PositionMode::FromMark);
    if (stream.ReadSInt32() == kLegacyRecordPresent) {
        // Called only to move the stream past the record; the object made is destroyed at once,
        // and a null answer makes no difference.
        ReadSelectionRecord(stream, context);
    }
    return windowState;
}

} // namespace

// The order of the calls is the format. The selection goes out front to back, and the readers
// append, so it keeps its order across a save and a load.
void TSkyState::Write(LStream& stream, std::int32_t version)
{
    const ScopedOptionsStreamVersion streamVersion(version);
    clock_->WriteTo(stream);
    location_->WriteToStream(stream);
    if (version >= kOrientationVersion) {
        stream.WriteSInt32(GetOrientation());
    }
    stream.WriteSInt32(GetSelectionCount());
    for (const std::unique_ptr<TSkyObjectSelection>& selected : selection_) {
        selected->Write(stream);
    }
    // Owns the temporary sets that the list passed to WriteOptionSetList points into, so it has to
    // outlive that call.
    std::vector<std::unique_ptr<TOptionSet>> copies;
    if (KeepsOptionSets()) {
        WriteOptionSetList(StoredOptionSets(ListOptionSets(*layerTypes_), copies), stream, version);
    } else {
        // An empty list is still written, because the readers expect an option set list at this
        // place in either case.
        WriteOptionSetList({}, stream, version);
    }
    if (rootBody_ != nullptr) {
        rootBody_->WriteDisplayFlags(stream, version);
    }
    // A zero body id ends the toggles and has the width of the ids of its version: four bytes from
    // version 3 on, one byte before. It is written even without a root body, which gives an empty
    // list.
    if (version >= kLongBodyIdVersion) {
        stream.WriteSInt32(0);
    } else {
        stream.WriteInt8(0);
    }
}

bool TSkyState::KeepsOptionSets() const
{
    return ProgramKeepsOptions() && layerTypes_ != nullptr;
}

// Answers one pointer for each listed set, in the same order. An entry is either a copy holding
// this sky's own values, owned by copies, or the shared set itself when neither the sky nor a
// layer has its own. ReadOptionSets tells the two apart by comparing pointers.
std::vector<TOptionSet*> TSkyState::StoredOptionSets(const std::vector<TListedOptionSet>& listed,
                                                     std::vector<std::unique_ptr<TOptionSet>>& copies) const
{
    std::vector<TOptionSet*> stored;
    stored.reserve(listed.size());
    for (const TListedOptionSet& sets : listed) {
        TOptionSet* shared = sets.current;
        std::unique_ptr<TOptionSet> copy;
        // The sky's own options live in skyOptions_ rather than in a layer. Filling copy here also
        // keeps the layer loop below from running for this set.
        if (shared == gCurrentSkyOptions) {
            copy = shared->Clone();
            copy->CopyFrom(skyOptions_);
        }
        // Of two layers of one type the later one's options are stored, as
        // its sync is the one the shared set keeps.
        for (auto layer = layers_.rbegin(); copy == nullptr && layer != layers_.rend(); ++layer) {
            copy = (*layer)->StoredCopy(*shared);
        }
        if (copy == nullptr) {
            stored.push_back(shared);
            continue;
        }
        // The raw pointer is taken before the move empties copy. It stays valid as copies grows,
        // since only the owning pointers are moved, not the sets.
        stored.push_back(copy.get());
        copies.push_back(std::move(copy));
    }
    return stored;
}

// Reads into private copies and hands them over only after the whole list has been read, so a
// failure part way leaves the options of the sky and its layers as they were. The shared sets
// serve as patterns for cloning and are not read into.
void TSkyState::ReadOptionSets(LStream& stream, std::int32_t version, bool fromDefaults)
{
    if (!KeepsOptionSets()) {
        // The list is read even when no sets are kept, as the body toggles follow it and the
        // stream must be moved past it.
        ReadOptionSetList({}, stream, version);
        return;
    }
    const std::vector<TListedOptionSet> listed = ListOptionSets(*layerTypes_);
    std::vector<std::unique_ptr<TOptionSet>> copies;
    std::vector<TOptionSet*> resident;
    if (!fromDefaults) {
        resident = StoredOptionSets(listed, copies);
    }
    // Every set is read into a copy of its own: the defaults for a sky
    // being opened, the shared set where this sky holds none.
    for (std::size_t index = 0; index < listed.size(); ++index) {
        // StoredOptionSets has already made a copy for this entry, and the stream can be read into
        // that one.
        if (!fromDefaults && resident[index] != listed[index].current) {
            continue;
        }
        std::unique_ptr<TOptionSet> copy = listed[index].current->Clone();
        if (fromDefaults) {
            copy->CopyFrom(*listed[index].defaults);
            resident.push_back(copy.get());
        } else {
            resident[index] = copy.get();
        }
        copies.push_back(std::move(copy));
    }
    ReadOptionSetList(resident, stream, version);
    TakeOptionSets(listed, resident);
}

// The two vectors run in parallel: listed[i].current names the set and stored[i] holds its new
// values. Each layer is offered each set, and the change is announced once, after all have been
// handed over.
void TSkyState::TakeOptionSets(const std::vector<TListedOptionSet>& listed, const std::vector<TOptionSet*>& stored)
{
    for (std::size_t index = 0; index < listed.size(); ++index) {
        if (listed[index].current == gCurrentSkyOptions) {
            skyOptions_.CopyFrom(*stored[index]);
        }
        for (TSkyLayer* layer : layers_) {
            layer->TakeStoredCopy(*listed[index].current, *stored[index]);
        }
    }
    BroadcastChanged();
    SetChanged(true);
}

// The first pass: it walks the whole record, throws on what it cannot accept and keeps only the
// clock's class, which the second pass needs to choose its reader. It moves the stream, so callers
// save the marker first and set it back afterwards.
SkyRecordCheck TSkyState::CheckRecord(LStream& stream, std::int32_t version)
{
    const ScopedOptionsStreamVersion streamVersion(version);
    if (version < kOldestSkyStreamVersion || version > kCurrentStreamVersion) {
        RefuseSkyStream();
    }
    // Clears checkingStream_ on the way out, whether the check returns or throws.
    struct CheckingFlag {
        bool& flag;
        explicit CheckingFlag(bool& f) : flag(f) { flag = true; }
        CheckingFlag(const CheckingFlag&) = delete;
        CheckingFlag& operator=(const CheckingFlag&) = delete;
        ~CheckingFlag() { flag = false; }
    } checking(checkingStream_);
    const TSkyReadContext context(this);

    SkyRecordCheck check;
    stream.CheckBytesLeft(sizeof(platform::FourCC));
    check.clockClass = stream.ReadInt32();
    if (check.clockClass == TTimeFlow::kClassId) {
        std::unique_ptr<LRegistrable> clock(CreatePersistentObjectByClassID(check.clockClass, stream));
        if (dynamic_cast<TTimeFlow*>(clock.get()) == nullptr) {
            RefuseSkyStream();
        }
    } else if (check.clockClass == TSkyClock::kClassId) {
        const TSkyClock bare(stream);
    } else {
        RefuseSkyStream();
    }
    ReadLocationRecord(stream);
    ReadOrientation(stream, version);
    std::int32_t windowState = 0;
    if (version == kLegacyBlockVersion) {
        windowState = SkipLegacyBlock(stream, context);
    }
    for (std::int32_t count = ReadSelectionCount(stream); count > 0; --count) {
        ReadSelectionRecord(stream, context);
    }
    ReadOptionSetList({}, stream, version);
    // A null root body parses the list without applying it to a body.
    TSolarBody::ReadDisplayFlagList(stream, version, nullptr);
    // Version 2 leaves the stream at the window state instead of behind the toggles, as the second
    // pass does too.
    if (version == kLegacyBlockVersion) {
        stream.SetMarker(windowState, platform::PositionMode::FromStart);
    }
    return check;
}

std::unique_ptr<TViewingLocation> TSkyState::ReadLocationRecord(LStream& stream)
{
    stream.CheckBytesLeft(sizeof(platform::FourCC));
    const platform::FourCC classId = stream.ReadInt32();
    if (!IsLocationClass(classId)) {
        RefuseSkyStream();
    }
    std::unique_ptr<LRegistrable> made(CreatePersistentObjectByClassID(classId, stream, TSkyReadContext(this)));
    auto* location = dynamic_cast<TViewingLocation*>(made.get());
    if (location == nullptr) {
        RefuseSkyStream();
    }
    made.release();
    return std::unique_ptr<TViewingLocation>(location);
}

void TSkyState::ReadClockRecord(LStream& stream, const SkyRecordCheck& check)
{
    // The class is known from the check, so the tag is read only to step over it.
    stream.ReadInt32();
    if (check.clockClass == TTimeFlow::kClassId) {
        // The existing clock object is refilled rather than replaced, unlike in ReadNew. A record
        // with a bare clock supplies only the Julian day, and the flow settings are not read from
        // it.
        clock_->ReadFrom(stream);
    } else {
        const TSkyClock bare(stream);
        clock_->SetJulianDay(bare.GetJulianDay(), false);
    }
}

// Appends straight to selection_ without messages or a test for duplicates, so the caller must
// start with an empty selection and announce the result itself.
void TSkyState::ReadSelectionRecords(LStream& stream)
{
    const TSkyReadContext context(this);
    for (std::int32_t count = ReadSelectionCount(stream); count > 0; --count) {
        if (std::unique_ptr<TSkyObjectSelection> record = ReadSelectionRecord(stream, context)) {
            selection_.push_back(std::move(record));
        }
    }
}

void TSkyState::ReadBodyToggles(LStream& stream, std::int32_t version)
{
    TSolarBody::ReadDisplayFlagList(stream, version, rootBody_);
}

void TSkyState::Read(LStream& stream, std::int32_t version)
{
    const std::int32_t start = stream.GetMarker();
    // Throws on a bad record while the sky still has its old contents; ReadChecked starts only
    // after this succeeds.
    const SkyRecordCheck check = CheckRecord(stream, version);
    stream.SetMarker(start, platform::PositionMode::FromStart);
    ReadChecked(stream, version, check);
}

void TSkyState::ReadChecked(LStream& stream, std::int32_t version, const SkyRecordCheck& check)
{
    const ScopedOptionsStreamVersion streamVersion(version);
    ExecuteAttachments(kMsgBeforeRead, this);
    ReadClockRecord(stream, check);
    SetViewingLocation(ReadLocationRecord(stream));
    frames_->SetOrientation(ReadOrientation(stream, version));
    std::int32_t windowState = 0;
    if (version == kLegacyBlockVersion) {
        windowState = SkipLegacyBlock(stream, TSkyReadContext(this));
    }
    // Empties selection_ first, since the records below are appended to it.
    SetSelection(nullptr);
    ReadSelectionRecords(stream);
    ReadOptionSets(stream, version, false);
    BroadcastMessage(kMsgSelectionCleared, this);
    if (rootBody_ != nullptr) {
        // The clearing has to come before the toggles are read, or it would undo what they switch
        // on.
        rootBody_->ClearShowOrbitFlags();
        rootBody_->DeleteTrailsA();
        rootBody_->DeleteTrailsB();
    }
    ReadBodyToggles(stream, version);
    if (version == kLegacyBlockVersion) {
        stream.SetMarker(windowState, platform::PositionMode::FromStart);
    }
    if (IsProgramApplicationOnDuty()) {
        LCommander::SetUpdateCommandStatus(true);
    }
    if (TPlanetsPaletteInterface* planets = PlanetsPalette()) {
        planets->RebuildList();
    }
    if (TTimePaletteInterface* palette = TimePalette()) {
        palette->ShowFlowMode();
        palette->TimeChanged(GetSkyWindow());
        palette->StepChanged();
    }
}

// Gives the sky a clock, bodies and reference frames before a byte is read, because the objects
// made during the check receive this sky through their context. ReadNew later replaces the clock
// and the bodies.
TSkyState::TSkyState(LCommander* owner, ForReading) : LCommander(owner)
{
    SetUpCommon();
    SetClock(std::make_unique<TTimeFlow>());
    MakeBodies();
    frames_ = std::make_unique<TReferenceFrames>(this);
}

// Once the delegated constructor is done, a failure runs the destructor.
TSkyState::TSkyState(LStream& stream, std::int32_t version, LCommander* owner) : TSkyState(owner, ForReading {})
{
    const std::int32_t start = stream.GetMarker();
    const SkyRecordCheck check = CheckRecord(stream, version);
    stream.SetMarker(start, platform::PositionMode::FromStart);
    ReadNew(stream, version, check);
}

// The second pass for a new sky. The clock comes first and the bodies are rebuilt on it before the
// location and the selection are read.
void TSkyState::ReadNew(LStream& stream, std::int32_t version, const SkyRecordCheck& check)
{
    const ScopedOptionsStreamVersion streamVersion(version);
    stream.ReadInt32();
    std::unique_ptr<TTimeFlow> clock;
    if (check.clockClass == TTimeFlow::kClassId) {
        std::unique_ptr<LRegistrable> made(CreatePersistentObjectByClassID(check.clockClass, stream));
        if (dynamic_cast<TTimeFlow*>(made.get()) == nullptr) {
            RefuseSkyStream();
        }
        clock.reset(static_cast<TTimeFlow*>(made.release()));
    } else {
        const TSkyClock bare(stream);
        clock = std::make_unique<TTimeFlow>();
        clock->SetJulianDay(bare.GetJulianDay(), false);
    }
    // The bodies of the first pass's clock go with it.
    DeleteBodies();
    SetClock(std::move(clock));
    clock_->AddListener(this);
    MakeBodies();
    SetViewingLocation(ReadLocationRecord(stream));
    RefreshBodyRecords();
    // For older versions the frames keep the orientation they were constructed with, while
    // ReadChecked sets the local one.
    if (version >= kOrientationVersion) {
        frames_->SetOrientation(ReadOrientation(stream, version));
    }
    std::int32_t windowState = 0;
    if (version == kLegacyBlockVersion) {
        windowState = SkipLegacyBlock(stream, TSkyReadContext(this));
    }
    ReadSelectionRecords(stream);
    if (ProgramKeepsOptions() && gDocumentsCreated == 0) {
        // The first document's sky takes the type-wide flags of the default
        // sets (quick hiding, star sizes) as a new first sky does; only this
        // goes through the shared current sets.
        gOptionsManager->RestoreDefaults();
        gOptionsManager->ApplyToSkyState(*this, true);
    }
    ReadOptionSets(stream, version, true);
    if (stream.GetMarker() < stream.GetLength()) {
        ReadBodyToggles(stream, version);
    }
    if (version == kLegacyBlockVersion) {
        stream.SetMarker(windowState, platform::PositionMode::FromStart);
    }
}
