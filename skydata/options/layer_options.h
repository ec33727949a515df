#pragma once

#include <cstdint>
#include <memory>

#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "platform/four_cc.h"
#include "skydata/options/option_set.h"

// Records up to this options-stream version carry the labels flag of a set
// that keeps one of its own right after the base record; later versions
// hold it in the base record alone.
inline constexpr std::int32_t kLastVersionWithOwnLabelsFlag = 7;

// What tells a layer's option set apart, and the parts of its record and of
// its menu command that it shares with the other sets.
struct LayerOptionsIdentity {
    platform::FourCC classId = 0;
    std::int32_t setId = 0;
    std::uint8_t group = kSkyWideOptionGroup;
    // Its name: item of the layer names; 0 leaves the name to the set.
    std::int16_t nameItem = 0;
    // Records up to kLastVersionWithOwnLabelsFlag carry the labels flag
    // after the base record.
    bool ownLabelsFlag = false;
    // The layer menu's show command (0: the set answers no command of its
    // own here) and the undo texts of showing and hiding.
    std::int32_t showCommand = 0;
    std::int16_t showItem = 0;
    std::int16_t hideItem = 0;
    // Shift with the show command toggles the labels; otherwise Shift makes
    // no difference.
    bool shiftTogglesLabels = true;
};

// The skeleton every layer's option set shares, so that a set writes only
// what is its own: its identity, its fields after the shared record, how it
// copies them, and its defaults and panel. The set's stream constructor
// reads its own fields after this one has read the shared record.
template <typename Set>
class TLayerOptions : public TOptionSet {
public:
    // The shared record, then the set's own fields.
    void Write(LStream& stream, std::int32_t version) const override
    {
        TOptionSet::Write(stream, version);
        if (identity_.ownLabelsFlag && version <= kLastVersionWithOwnLabelsFlag) {
            stream.WriteBoolean(labelsShown);
        }
        WriteOwnFields(stream, version);
    }

    // The show command: enabled, checked while the set is shown; any other
    // command is disabled.
    void FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* state, bool& enabled, bool& usesMark,
                           std::uint16_t& mark, LPascalString255& itemText) override
    {
        if (identity_.showCommand == 0) {
            TOptionSet::FindCommandStatus(command, state, enabled, usesMark, mark, itemText);
            return;
        }
        ShowCommandStatus(command, identity_.showCommand, enabled, usesMark, mark);
    }

    // The show command: an undoable layer action posted to the sky state,
    // or a plain toggle without one; with Shift the labels toggle where the
    // identity says so.
    bool ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state) override
    {
        if (identity_.showCommand == 0 || command != identity_.showCommand) {
            return false;
        }
        if (identity_.shiftTogglesLabels) {
            ObeyShowCommand(state, identity_.showItem, identity_.hideItem);
        } else if (state == nullptr) {
            ToggleShown();
        } else {
            PostShowAction(*state, identity_.showItem, identity_.hideItem);
        }
        return true;
    }

    // A set of class Set; a class derived from Set makes its own.
    std::unique_ptr<TOptionSet> Clone() const override
    {
        return std::make_unique<Set>(static_cast<const Set&>(*this));
    }

    // The shared fields of any set, and the own fields of a set of its kind.
    void CopyFrom(const TOptionSet& other) override
    {
        TOptionSet::CopyFrom(other);
        if (const auto* same = dynamic_cast<const Set*>(&other)) {
            CopyOwnFields(*same);
        }
    }

protected:
    explicit TLayerOptions(const LayerOptionsIdentity& identity) : identity_(identity) { TakeIdentity(); }
    // Reads the shared record after the tag, in the version held in
    // gOptionsStreamVersion.
    TLayerOptions(LStream& stream, const LayerOptionsIdentity& identity) : TOptionSet(stream), identity_(identity)
    {
        TakeIdentity();
        if (identity_.ownLabelsFlag && gOptionsStreamVersion <= kLastVersionWithOwnLabelsFlag) {
            labelsShown = stream.ReadUInt8() != 0;
        }
    }

private:
    // The set's own fields after the shared record, in that version.
    virtual void WriteOwnFields(LStream& stream, std::int32_t version) const = 0;
    virtual void CopyOwnFields(const Set& other) = 0;

    void TakeIdentity()
    {
        if (identity_.nameItem != 0) {
            Identify(identity_.classId, identity_.setId, identity_.group, identity_.nameItem);
            return;
        }
        tag = identity_.classId;
        id = identity_.setId;
        group = identity_.group;
    }

    LayerOptionsIdentity identity_;
};
