#pragma once

#include <cstdint>

#include "platform/installed.h"

class TSkyView;

// The orbit editors as the Planets palette reaches them: the modeless
// windows in which the user looks at one body of the planet database and,
// for a body of his own, changes it. Each shows a small sky view of its own.
class TOrbitEditorsInterface {
public:
    static constexpr const char* kServiceName = "Orbit editors";

    virtual ~TOrbitEditorsInterface() = default;
    // Makes an editor under the application, loads it for the body of that
    // id (or, with makeNew, for a new user body around it) and shows it;
    // readOnly leaves every control unchangeable.
    virtual void OpenEditor(std::int32_t bodyId, bool makeNew, bool readOnly) = 0;
    // Brings the open editor of the body to the front; answers whether one
    // was open.
    virtual bool BringEditorForward(std::int32_t bodyId) = 0;
    // Whether any editor window is open.
    virtual bool IsAnyEditorOpen() const = 0;
    // Whether the sky view is the one shown inside an editor.
    virtual bool IsEditorSkyView(const TSkyView& view) const = 0;
};

// The installed orbit editors; null while the program has none.
inline TOrbitEditorsInterface* OrbitEditors()
{
    return platform::Installed<TOrbitEditorsInterface>::Find();
}
