#pragma once

#include <cstdint>

#include "astro/ports/preference_records.h"
#include "platform/installed.h"

// Keeps event sounds off while it lives, by clearing the sound-set flag of
// the loaded preferences, and gives the flag back as it was, also when what
// runs meanwhile throws: a window sets itself up silently.
class EventSoundsOff {
public:
    EventSoundsOff() : records_(platform::Installed<PreferenceRecords>::Find())
    {
        if (records_ != nullptr) {
            kept_ = records_->preferences.soundSetLoaded;
            records_->preferences.soundSetLoaded = 0;
        }
    }
    ~EventSoundsOff()
    {
        if (records_ != nullptr) {
            records_->preferences.soundSetLoaded = kept_;
        }
    }
    EventSoundsOff(const EventSoundsOff&) = delete;
    EventSoundsOff& operator=(const EventSoundsOff&) = delete;

private:
    PreferenceRecords* records_;
    std::uint8_t kept_ = 0;
};
