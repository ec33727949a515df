#pragma once

#include <cstdint>

#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/panes/view.h"

class TFloatField;
class TSpaceLocation;
class TValidationField;

// The editor of a location fixed in space: its heliocentric ecliptic
// position as X, Y and Z and as radius, Theta (latitude) and Phi
// (longitude). Every keystroke converts the edited triple into the other
// one and moves the location, its distance from the Sun kept between the
// smallest and the largest allowed.
class THeliocentricLocationEditor : public LView, public LListener, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("LoHe");

    static constexpr std::int32_t kXPane = platform::MakeFourCC("xxxx");
    static constexpr std::int32_t kYPane = platform::MakeFourCC("yyyy");
    static constexpr std::int32_t kZPane = platform::MakeFourCC("zzzz");
    static constexpr std::int32_t kRadiusPane = platform::MakeFourCC("Radi");
    static constexpr std::int32_t kThetaPane = platform::MakeFourCC("Thet");
    static constexpr std::int32_t kPhiPane = platform::MakeFourCC("Phi ");

    // The distance from the Sun is kept within these (au). A point with no
    // direction (the Sun's centre) or no finite distance goes to the
    // smallest distance along +X.
    static constexpr double kMinimumDistance = 0.004698924;
    static constexpr double kMaximumDistance = 100000.0;

    THeliocentricLocationEditor(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit THeliocentricLocationEditor(LStream& stream);

    // Takes the location to edit (not owned) and loads the fields.
    void SetLocation(TSpaceLocation* location);
    TSpaceLocation* GetLocation() const { return location_; }
    // Fills the six fields from the location's position.
    void LoadFields();
    // A field changed: the other triple follows and the location moves.
    // Without a field (the dialog commits) only the move is made.
    void FieldChanged(const TValidationField* field);

    void ListenToMessage(std::int32_t message, void* param) override;

protected:
    void FinishCreateSelf() override;

private:
    bool IsCartesianField(const TValidationField* field) const;
    // Moves the location to the fields' X, Y and Z, clamped in distance.
    void Commit();

    // False while the editor fills its own fields.
    bool acceptingEdits_ = false;
    TSpaceLocation* location_ = nullptr;
    TFloatField* x_ = nullptr;
    TFloatField* y_ = nullptr;
    TFloatField* z_ = nullptr;
    TFloatField* radius_ = nullptr;
    TFloatField* theta_ = nullptr;
    TFloatField* phi_ = nullptr;
};
