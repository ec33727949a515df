#pragma once

#include <cstdint>

class LPascalString;

// The Find dialog's search as the layers take part in it.
class TFinderInterface {
public:
    // The kind item meaning every kind of object.
    static constexpr std::int16_t kAllKindsItem = 1;

    virtual ~TFinderInterface() = default;

    // The search text, upper-cased when the search started.
    virtual const LPascalString& GetSearchText() const = 0;
    // The item chosen in the dialog's kind menu.
    virtual std::int16_t GetKindItem() const = 0;
    // True when the name contains the search text, whatever the case.
    virtual bool NameMatches(const LPascalString& name) const = 0;
    // Advances the dialog's busy icon during a long scan.
    virtual void SpinSearchIcon() = 0;
};
