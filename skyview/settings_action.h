#pragma once

#include <memory>

#include "skyview/view_action.h"

class LStream;

// A change of the display options, of one sky or, without a sky, of the
// default options. The saved value is a stream holding an option-set list
// in the current version; each swap writes the sets in force into a new
// stream, reads the saved one into them and keeps the new one.
class TSettingsAction : public TViewAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("SETT");

    // Rewinds the stream. state is null for the default options.
    TSettingsAction(std::unique_ptr<LStream> options, TSkyState* state, std::int16_t stringIndex, bool done);
    ~TSettingsAction() override;

protected:
    void Swap() override;
    TSkyState* GetTagState() const override { return state_; }

private:
    std::unique_ptr<LStream> options_;
    TSkyState* state_;
};
