#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/commands/commander.h"
#include "framework/core/listener.h"
#include "platform/four_cc.h"
#include "skydata/ports/sky_state.h"
#include "skyview/sky_options.h"

class LStream;
class TSkyLayer;
class TSkyLayerTypeList;
class TSkyClockIdler;
class TSkyObjectSelection;
class TSkyViewLayersInterface;
class TSolarBody;
class TUndoHistory;
class TViewAction;
struct TListedOptionSet;

// Messages a sky state broadcasts besides those of its clock and location.
inline constexpr std::int32_t kMsgViewingLocationChanged = 10001;
inline constexpr std::int32_t kMsgSelectionCleared = 10202;
inline constexpr std::int32_t kMsgObjectSelected = 10203;
// Offered to a state's attachments (its undo history) before a document is
// read into it.
inline constexpr std::int32_t kMsgBeforeRead = 9500;

// The commands a sky state obeys for its windows.
inline constexpr std::int32_t kCmdViewingLocation = 4002;
inline constexpr std::int32_t kCmdReturnHome = 4007;
inline constexpr std::int32_t kCmdOptions = 4500;
inline constexpr std::int32_t kCmdUseDefaultOptions = 4501;
inline constexpr std::int32_t kCmdMagnitudes = 4502;
inline constexpr std::int32_t kCmdSaveOptionsAs = 4503;
inline constexpr std::int32_t kCmdUseOptionsSubmenu = 4505;
inline constexpr std::int32_t kCmdUseOtherOptions = 4506;
inline constexpr std::int32_t kCmdSaveOptionsAsDefault = 4507;
inline constexpr std::int32_t kCmdFirstOptionsFile = 4701;
inline constexpr std::int32_t kCmdLastOptionsFile = 4749;
inline constexpr std::int32_t kCmdOrientationSubmenu = 4804;

// The tag a state holds after a post without a tag: four blanks.
inline constexpr platform::FourCC kNoActionTag = platform::MakeFourCC("    ");

// What the check of a sky's record found that its reading needs: the class
// id of its clock record, a time flow or a bare clock.
struct SkyRecordCheck {
    platform::FourCC clockClass = 0;
};

// Everything one sky document shows apart from its windows: the time, the
// viewing location, the orientation, the selected objects, one layer per
// layer type with its own copy of the display options, the sky-wide options
// and the solar-system bodies of this sky. It passes on the messages of its
// clock and location, broadcasts its own changes, obeys the location,
// options and orientation commands of its windows, and keeps the undo
// history of every change made to it.
class TSkyState : public TSkyStateLayersInterface, public LListener, public LCommander {
public:
    // A new sky: a time flow, the bodies, the home location at the current
    // time (a space location at the origin without a planet database or a
    // home location), the frames; the default options when the options
    // manager exists.
    explicit TSkyState(LCommander* owner);
    // A sky that an opened document is read into (see CheckRecord and
    // ReadNew): a default time flow, the bodies on it and the frames, which
    // the records of the check look for their clock and bodies in.
    struct ForReading {};
    TSkyState(LCommander* owner, ForReading);
    // The sky of a stream in that version, checked whole and then read; a
    // stream that does not read whole throws, and no state is left.
    TSkyState(LStream& stream, std::int32_t version, LCommander* owner);
    ~TSkyState() override;

    // Reads a document's sky into this state. The stream is checked whole
    // first: on any failure it throws and the state, its undo history and
    // the global option sets are as they were.
    void Read(LStream& stream, std::int32_t version);
    // Checks a document's sky in the stream as Read would, changing nothing;
    // throws on the first fault. The marker ends where Read leaves it.
    SkyRecordCheck CheckRecord(LStream& stream, std::int32_t version);
    // Reads a record that CheckRecord passed, from its start: into this
    // state (Read without its check), or as a new sky into one made
    // ForReading, which takes the record's clock and bodies on it.
    void ReadChecked(LStream& stream, std::int32_t version, const SkyRecordCheck& check);
    void ReadNew(LStream& stream, std::int32_t version, const SkyRecordCheck& check);
    // Writes the sky, with copies of the option sets as this sky holds
    // them; the shared current sets stay as they are.
    void Write(LStream& stream, std::int32_t version);

    // The sky states that exist, oldest first.
    static const std::vector<TSkyState*>& AllSkyStates();

    // Change and messages.
    void SetChanged(bool changed) override;
    bool IsChanged() const { return changed_; }
    // Takes the location (nothing for none), clears the trails, updates the
    // palettes and handles kMsgViewingLocationChanged last.
    void SetViewingLocation(std::unique_ptr<TViewingLocation> location);
    // The reduced replacement of the information windows' scratch states.
    void ReplaceViewingLocation(std::unique_ptr<TViewingLocation> location);
    void ListenToMessage(std::int32_t message, void* param) override;
    // Raises the drawing stamp, for a view whose field of view changed.
    void RaiseDrawingStamp() { ++drawingStamp_; }
    // Counts a change of what the sky shows without a message: its bodies
    // are worked out and drawn anew.
    void CountChange()
    {
        ++changeCount_;
        ++drawingStamp_;
    }

    // Layers and bodies.
    const std::vector<TSkyLayer*>& GetLayers() const override { return layers_; }
    const std::vector<TSkyLayer*>& GetLayersByOrder() const override { return layersByOrder_; }
    TSkyLayer* FindLayerEntry(std::int32_t layerId) const override;
    TSkyLayer* GetPlanetsLayer() const { return planetsLayer_; }
    TSkyLayer* GetBackgroundLayer() const { return backgroundLayer_; }
    TSkyLayer* GetConstellationsLayer() const { return constellationsLayer_; }
    TSolarBody* FindBody(std::int32_t id) const override;
    // The last body with that name; body 4 when none has it, with a note
    // while the application is on duty.
    TSolarBody* FindBodyByName(std::string_view name) const override;
    // Every body of the tree, depth first; empty without bodies.
    std::vector<TSolarBody*> MakeBodyList() const;
    TSolarBody* GetRootBody() const override { return rootBody_; }
    void SetRootBody(TSolarBody* root) override { rootBody_ = root; }

    // The sky options from and into the current global ones.
    void LoadGlobalSkyOptions();
    void StoreGlobalSkyOptions();
    TSkyOptions& GetSkyOptions() { return skyOptions_; }

    // Selection; the state owns the records in its list.
    void SetSelection(std::unique_ptr<TSkyObjectSelection> object) override;
    void AddToSelection(std::unique_ptr<TSkyObjectSelection> object);
    void Deselect(const TSkyObjectSelection& object);
    bool IsSelected(const TSkyObjectSelection& object) const;
    TSkyObjectSelection* GetSelectedObject() const override;
    std::vector<std::unique_ptr<TSkyObjectSelection>> CopySelection() const;
    void ReplaceSelection(std::vector<std::unique_ptr<TSkyObjectSelection>> selection);
    bool HasSelection() const { return !selection_.empty(); }
    std::int32_t GetSelectionCount() const { return static_cast<std::int32_t>(selection_.size()); }
    const std::vector<std::unique_ptr<TSkyObjectSelection>>& GetSelection() const { return selection_; }
    // The label of the first selected record, or of every one, highlighted.
    void DrawSelection(TSkyViewLayersInterface& view, bool firstOnly);
    // The labels of the selected records of draw order below 10000 (first
    // range) or from 10000 on (second range), unhighlighted.
    void DrawSelectedLabels(TSkyViewLayersInterface& view, bool secondRange) override;

    // Whether the object stands below a filled horizon that is shown.
    bool IsBelowHorizon(TSkyObjectSelection& object);

    // Posts the action through the commander chain into the undo history;
    // the last-action tag becomes blank.
    void PostAction(std::unique_ptr<LUndoableAction> action) override;
    using LCommander::PostAction;
    // Posts the action and keeps its tag as the last-action tag.
    void PostActionWithTag(std::unique_ptr<TViewAction> action);
    platform::FourCC GetLastActionTag() const { return lastActionTag_; }
    void SetLastActionTag(platform::FourCC tag) { lastActionTag_ = tag; }
    TUndoHistory& GetUndoHistory() const { return *undoHistory_; }

    // A window of the state goes as its document decides: the question goes
    // to the super-commander.
    bool AllowSubCommanderRemoval(LCommander* sub) override;

    // Reads the options file and applies it to this sky as "Other..." of Use
    // Options does with a chosen file: one undoable step. False (the sky
    // unchanged) when it could not be read.
    bool UseOptionsFile(const std::filesystem::path& file);

    // Commands.
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;
    bool ObeyCommand(std::int32_t command, void* param) override;

    // What the lower layers ask of a sky.
    TTimeFlow* GetTimeFlow() const override { return clock_.get(); }
    TViewingLocation* GetViewingLocation() const override { return location_.get(); }
    TReferenceFrames* GetReferenceFrames() const override { return frames_.get(); }
    // The change count: raised by location, elevation, time and
    // daylight-saving changes.
    std::uint32_t GetEphemerisStamp() const override { return changeCount_; }
    // The window of the first sky view showing this state; null when none.
    LWindow* GetSkyWindow() const override;
    const TPlanetDisplayFlags* GetPlanetOptions() const override;
    bool IsChartView() const override;
    MagnitudeLimits& GetMagnitudeLimits() const override;
    bool IsHorizonShown() const override;
    std::int32_t GetOrientation() const override;
    void ObeySkyCommand(std::int32_t command) override;
    std::uint32_t GetDrawingStamp() const override { return drawingStamp_; }

private:
    void SetUpCommon();
    // Leaves the list of skies and deletes the history, layers, selection,
    // frames, location, bodies and clock, in that order.
    void TearDown();
    void MakeBodies();
    void DeleteBodies();
    void RefreshBodyRecords();
    void BroadcastChangeCounted(std::int32_t message);
    void ClearTrails();
    void RemoveOwnTrails();
    void CaptureOptions();
    // Whether this sky writes and takes option sets: while the program
    // keeps its options, for a sky made from a layer-type list.
    bool KeepsOptionSets() const;
    // The listed sets as this sky holds them: for the sky-wide set and for
    // each set of a layer type with a layer here, a copy kept in copies
    // with this sky's options synced into it; for any other set the shared
    // set itself, which no sky holds a copy of.
    std::vector<TOptionSet*> StoredOptionSets(const std::vector<TListedOptionSet>& listed,
                                              std::vector<std::unique_ptr<TOptionSet>>& copies) const;
    // Reads a document's option-set list into copies of this sky's own sets
    // (or, for a sky being opened, of the default sets) and gives them to
    // the sky; without KeepsOptionSets the list is read and dropped.
    void ReadOptionSets(LStream& stream, std::int32_t version, bool fromDefaults);
    // Each stored set into the sky options or the layers that hold the
    // listed set it stands for; the sky then broadcasts its change.
    void TakeOptionSets(const std::vector<TListedOptionSet>& listed, const std::vector<TOptionSet*>& stored);
    // Keeps the options, has read() load new ones and, when it did, applies
    // them and posts the change as one undoable step.
    bool UseOptions(const std::function<bool(std::int32_t)>& read, std::int32_t command);
    void SaveOptionsAsDefault();
    void ReadClockRecord(LStream& stream, const SkyRecordCheck& check);
    // The records read are given this state as their owner.
    std::unique_ptr<TViewingLocation> ReadLocationRecord(LStream& stream);
    void ReadSelectionRecords(LStream& stream);
    void ReadBodyToggles(LStream& stream, std::int32_t version);
    // The clock and its idler, which joins the idle queue as the clock
    // comes in; null leaves the sky without either.
    void SetClock(std::unique_ptr<TTimeFlow> clock);

    bool changed_ = false;
    std::unique_ptr<TTimeFlow> clock_;
    std::unique_ptr<TSkyClockIdler> clockIdler_;
    std::unique_ptr<TViewingLocation> location_;
    std::vector<std::unique_ptr<TSkyObjectSelection>> selection_;
    std::unique_ptr<TSolarBody> bodies_;
    TSolarBody* rootBody_ = nullptr;
    // The layer-type list the layers were made from; null for a sky made
    // without one.
    const TSkyLayerTypeList* layerTypes_ = nullptr;
    std::vector<std::unique_ptr<TSkyLayer>> ownedLayers_;
    std::vector<TSkyLayer*> layers_;
    std::vector<TSkyLayer*> layersByOrder_;
    TSkyLayer* planetsLayer_ = nullptr;
    TSkyLayer* backgroundLayer_ = nullptr;
    TSkyLayer* constellationsLayer_ = nullptr;
    std::uint32_t changeCount_ = 0;
    std::uint32_t drawingStamp_ = 0;
    mutable TSkyOptions skyOptions_;
    std::unique_ptr<TReferenceFrames> frames_;
    platform::FourCC lastActionTag_ = kNoActionTag;
    TUndoHistory* undoHistory_ = nullptr;
    // Set during the first reading pass, which shows no note.
    bool checkingStream_ = false;
};

// How many sky documents have been created or opened; a state made while it
// is 0 belongs to the first document.
inline std::int32_t gDocumentsCreated = 0;
