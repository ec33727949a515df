#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astro/body_ids.h"
#include "astro/orbit_elements.h"
#include "astro/solar_body_node.h"
#include "platform/rgb_colour.h"
#include "platform/toolbox_geometry.h"

class LStream;
class TBodyTextureInterface;

// The scratch picture file: pictures pasted for a body wait there until they
// are copied into a user planet file. Its resource file number, -1 while it
// is not open.
inline std::int32_t gScratchPictureFile = -1;
// Pictures pasted into the scratch file must be 25 to 1500 pixels both ways.
inline constexpr std::int32_t kSmallestBodyPicture = 25;
inline constexpr std::int32_t kLargestBodyPicture = 1500;
// A body's pictures: 'PICT' id, id + 5000 and id + 10000.
inline constexpr std::int16_t kSecondPictureOffset = 5000;
inline constexpr std::int16_t kThirdPictureOffset = 10000;
inline constexpr std::array<std::int16_t, 3> kBodyPictureOffsets{0, kSecondPictureOffset, kThirdPictureOffset};

// Where a picture pane finds one of a body's pictures: the resource file
// that holds it and its 'PICT' id.
struct BodyPictureSource {
    std::int32_t file = -1;
    std::int16_t id = 0;
};

// The byte before each record in a planet file.
enum : std::uint8_t {
    kRecordOrbitElements = 0,  // moved by its elements
    kRecordSun = 1,
    kRecordRingedPlanetSeries = 2,
    kRecordPlanetSeries = 3,
    kRecordPlanetSeriesAlternate = 4,
    kRecordPlutoSeries = 5,
    kRecordMoonSeries = 6,
    kRecordEarthSeries = 7,
    kRecordCircularOrbit = 8,
    kRecordUserObject = 9,
    kRecordDeleted = 10,  // a freed slot of a user file, skipped like any unknown kind
};

// Body types (string list 10049 holds their names).
enum : std::int32_t {
    kBodyPlanet = 1,
    kBodyComet = 2,
    kBodyMoon = 3,
    kBodyArtificialSatellite = 4,
    kBodyAsteroid = 5,
    kBodyPlanetoid = 6,
    kBodySun = 7,
};

// The name field: a length byte and at most 39 characters.
inline constexpr std::size_t kBodyNameBytes = 40;
inline constexpr std::size_t kLongestBodyName = kBodyNameBytes - 1;
// Centuries of light time per au.
// The Sun's radius in au, for the length of a body's umbra.
inline constexpr double kSunRadiusAu = 0.0046524;

// Pole and rotation: right ascension of the pole at the epoch and its rate,
// declination and its rate, the prime meridian angle W0 and its rate
// (radians, radians per century).
enum : std::size_t { kPoleRa, kPoleRaRate, kPoleDec, kPoleDecRate, kRotationW0, kRotationRate, kPoleValues };

// The persistent description of one solar-system body: ids and place in the
// record tree, name, type, colours, pictures, size, mass, pole and rotation,
// and the elements that move it. The node's extra value is the record's
// serial: new and read records take the next value of a program-wide
// counter, clones keep their source's, and bodies made from a record take
// it as their own. Records of kinds 0, 1, 8 and 9 are this class; the series
// kinds 2 to 7 are TSeriesBodyRecord.
class TSolarBodyRecord : public TSolarBodyNode {
public:
    // A new empty record of kind 0 (no elements).
    TSolarBodyRecord(std::int32_t id, std::int32_t parentId);
    // Reads the stream form that follows a record's kind byte and length.
    // The pictures live in resourceFile. A name length above 39 is cut to
    // 39; a diameter or a pole value that is not finite, an unknown element
    // kind or a short record is refused with the stream-data error.
    TSolarBodyRecord(LStream& stream, std::uint8_t kind, std::int32_t resourceFile);
    ~TSolarBodyRecord() override;

    // Appends the child; a child whose aphelion lies beyond the extent
    // radius widens it.
    void AddChild(TSolarBodyNode* child) override;

    // A copy of every field, the elements cloned; kind 9 copies to kind 9,
    // every other kind to kind 0.
    virtual std::unique_ptr<TSolarBodyRecord> Clone() const;
    bool IsUserObject() const { return kind_ == kRecordUserObject; }
    // The stream form, with a and b as the two values after the node part.
    // The series kinds write nothing.
    virtual void WriteRecord(LStream& stream, std::int32_t a, std::int32_t b) const;

    // The texture from the pictures present: the first is id + 5000, else
    // id; the second id + 10000 (-1 where missing). Each is looked for only
    // in its own file (the scratch file when its flag is set, else the
    // record's), without loading. No texture when neither is present.
    void ReloadPictures();
    const TBodyTextureInterface* GetTexture() const { return texture_.get(); }
    // The resource file that holds picture id, id + 5000 and id + 10000.
    std::int32_t GetPrimaryPictureId() const { return PictureFile(0); }
    std::int32_t GetSecondPictureId() const { return PictureFile(1); }
    std::int32_t GetThirdPictureId() const { return PictureFile(2); }
    // Take picture id + 5000 (id + 10000) from the scratch file when
    // CheckPictureFrame accepts it there; the Force forms without the check.
    // Either marks the pictures changed and reloads them.
    void EnableSecondPicture();
    void EnableThirdPicture();
    void ForceSecondPicture();
    void ForceThirdPicture();
    // Whether 'PICT' pictureId is in the open scratch file with a frame of
    // 25 to 1500 pixels both wide and high.
    static bool CheckPictureFrame(std::int16_t pictureId);
    // Clear picture id + 5000 (id + 10000): it leaves the scratch file and
    // is no longer taken from there; when the record's own file holds it,
    // the picture is marked cleared and the pictures changed, so that the
    // next save of the user planet files removes it there. A cleared
    // picture counts as missing everywhere until a paste (Enable or Force)
    // takes its place. The marks live in memory only; Clone copies them.
    void ClearSecondPicture();
    void ClearThirdPicture();
    bool IsSecondPictureCleared() const { return pictureCleared_[1]; }
    bool IsThirdPictureCleared() const { return pictureCleared_[2]; }
    // Forgets both marks (once a save has removed the pictures).
    void ForgetClearedPictures() { pictureCleared_ = {}; }
    // Whether picture id + 5000 (id + 10000) is present in its file and not
    // cleared; looked up without loading it.
    bool HasSecondPicture() const;
    bool HasThirdPicture() const;
    // What the two picture panes show: the surface without atmosphere
    // (id + 5000, else id) and with atmosphere (id + 10000); none when
    // missing or cleared.
    std::optional<BodyPictureSource> GetSurfacePicture() const;
    std::optional<BodyPictureSource> GetAtmospherePicture() const;

    // Where the symbol icon is drawn: a square of side trunc(32 x scale)
    // vertically centred on the point, whose right edge lies trunc(4 x
    // scale) pixels left of it.
    static platform::ToolboxRect SymbolRect(const platform::ToolboxPoint& point, double scale);

    std::uint8_t GetKind() const { return kind_; }
    std::string GetName() const;
    // Keeps at most 39 characters.
    void SetName(std::string_view name);

    // Sets radius, diameter, radius squared and a mass from the diameter;
    // the extent radius follows when it is not larger than r or still equals
    // the old radius. Then the shadow length.
    void SetRadius(double r);
    // The light time over the perihelion and the greatest angular rate from
    // the elements, then the shadow length.
    void UpdateFromElements();
    // The umbra's length behind the body, from the greatest perihelion
    // distance of this record and its ancestors below the Sun.
    void UpdateShadowLength();

    // Depth first from this record: id and whether its children are listed
    // (only when it has children). The caller closes the list with id 0.
    void WriteVisibility(LStream& stream) const;
    // (id, flag) pairs up to id 0 set the children-listed flags of the
    // records with those ids under root; other ids are ignored. A list that
    // ends before its 0 is refused with the stream-data error.
    static void ReadVisibility(TSolarBodyRecord& root, LStream& stream);

    // Whether this record or a descendant has edits not yet saved.
    bool HasUnsavedChanges() const;
    // Depth first: records with data or pictures changed go to saveList,
    // deleted ones to deleteList.
    void CollectChanges(std::vector<TSolarBodyRecord*>& deleteList, std::vector<TSolarBodyRecord*>& saveList);

    // A new user object (kind 9) circling source's body: a unique id from
    // the tick count (at least 1000, never the id of a record under roots),
    // a picture id in 11000 to 20999 that no record under roots uses,
    // default size, colours and 'KSSS' elements on a circular orbit that
    // widens with each copy made from source.
    static std::unique_ptr<TSolarBodyRecord> MakeUserCopy(TSolarBodyRecord& source,
                                                          std::span<TSolarBodyRecord* const> roots);
    // A picture id for a user body of that id: 11000 + (id mod 10000), or
    // the next one in 11000 to 20999 (after 20999 comes 11000) that no
    // record under roots uses; never 20000, which the location database
    // keeps for the fixed points in space.
    static std::int16_t FreeUserPictureId(std::int32_t bodyId, std::span<TSolarBodyRecord* const> roots);

    // This record takes the place of old in old's parent's child list (none
    // when old has no parent) and old's children, in order, after its own;
    // old is left detached and childless, for its owner to delete. The
    // parent's extent radius widens for this record's aphelion. A record
    // that lies under old is refused with the stream-data error, since the
    // tree would close a loop.
    void TakePlaceOf(TSolarBodyRecord& old);

    const TOrbitElements* GetElements() const { return elements_.get(); }
    TOrbitElements* GetElements() { return elements_.get(); }
    void SetElements(std::unique_ptr<TOrbitElements> elements) { elements_ = std::move(elements); }
    std::int32_t GetCopyCount() const { return copyCount_; }
    std::int16_t GetPictureId() const { return pictureId_; }
    void SetPictureId(std::int16_t id) { pictureId_ = id; }
    std::int16_t GetIconId() const { return iconId_; }
    std::int32_t GetResourceFile() const { return resourceFile_; }
    void SetResourceFile(std::int32_t file) { resourceFile_ = file; }
    // The body colour is the surface colour, used where no picture is drawn.
    const TRGBColour& GetBodyColour() const { return bodyColour_; }
    void SetBodyColour(const TRGBColour& colour) { bodyColour_ = colour; }
    const TRGBColour& GetOrbitColour() const { return orbitColour_; }
    void SetOrbitColour(const TRGBColour& colour) { orbitColour_ = colour; }
    std::int32_t GetBodyType() const { return bodyType_; }
    // A type outside 1 (planet) to 7 (the Sun) is kept within them.
    void SetBodyType(std::int32_t type);
    bool ChildrenListed() const { return childrenListed_; }
    void SetChildrenListed(bool listed) { childrenListed_ = listed; }
    double GetMass() const { return mass_; }
    double GetLightTimeOverPerihelion() const { return lightTimeOverPerihelion_; }
    double GetRadius() const { return radius_; }
    double GetRadiusSquared() const { return radiusSquared_; }
    double GetDiameter() const { return diameter_; }
    double GetMaximumAngularRate() const { return maximumAngularRate_; }
    // The two 16-bit drawing values; the first is V(1,0) in hundredths.
    std::int16_t GetDrawValue(std::size_t index) const { return drawValues_[index]; }
    // The absolute magnitude V(1,0) in hundredths: the first drawing value.
    std::int16_t GetAbsoluteMagnitude() const { return drawValues_[0]; }
    void SetAbsoluteMagnitude(std::int16_t hundredths) { drawValues_[0] = hundredths; }
    const std::array<double, kPoleValues>& GetPole() const { return pole_; }
    // The pole at the epoch (radians; its rates stay), the prime meridian's
    // angle at the epoch W0 (radians) and the rotation rate (radians per
    // century). A value that is not finite is stored as 0, since a planet
    // file holding one could not be read again.
    void SetPoleRightAscension(double rightAscension);
    void SetPoleDeclination(double declination);
    void SetMeridianOffset(double offset);
    void SetRotationRate(double rate);
    double GetMeridianOffset() const { return pole_[kRotationW0]; }
    double GetRotationRate() const { return pole_[kRotationRate]; }
    // How far T (centuries) may move before a body evaluates the elements
    // again.
    double GetElementTolerance() const { return elementTolerance_; }
    void SetElementTolerance(double tolerance) { elementTolerance_ = tolerance; }
    double GetExtentRadius() const { return extentRadius_; }
    double GetShadowLength() const { return shadowLength_; }
    bool IsHidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    bool IsDataChanged() const { return dataChanged_; }
    void SetDataChanged(bool changed) { dataChanged_ = changed; }
    bool ArePicturesChanged() const { return picturesChanged_; }
    void SetPicturesChanged(bool changed) { picturesChanged_ = changed; }
    bool IsDeleted() const { return deleted_; }
    void SetDeleted(bool deleted) { deleted_ = deleted; }
    // Whether the record was made as a new user object while the program
    // runs; never stored, so clear on every record read from a file.
    bool IsNewObject() const { return newObject_; }

    // The next value of the program-wide record serial.
    static std::int32_t NextSerial();

protected:
    TSolarBodyRecord(const TSolarBodyRecord& source, std::uint8_t kind);

private:
    std::int32_t PictureFile(std::size_t picture) const;
    // Whether picture (0 to 2) is present in its file and not cleared.
    bool HasPicture(std::size_t picture) const;
    void ClearPicture(std::size_t picture);
    void TakePicture(std::size_t picture);
    // The perihelion distance of the elements (0 without elements).
    double PerihelionDistance() const;

    std::int32_t copyCount_ = 0;
    std::int16_t pictureId_ = 0;
    std::int32_t resourceFile_ = -1;
    std::unique_ptr<TBodyTextureInterface> texture_;
    TRGBColour bodyColour_;
    TRGBColour orbitColour_;
    std::array<bool, 3> pictureInScratchFile_{};
    std::array<bool, 3> pictureCleared_{};  // in memory only
    std::int32_t bodyType_ = kBodyPlanet;
    std::array<std::int32_t, 2> values_{};
    std::array<unsigned char, kBodyNameBytes> name_{};
    bool childrenListed_ = false;
    double mass_ = 0.0;
    double lightTimeOverPerihelion_ = 0.0;
    double radius_ = 0.0;
    double radiusSquared_ = 0.0;
    double maximumAngularRate_ = 0.0;
    std::array<std::int16_t, 2> drawValues_{};
    std::array<double, kPoleValues> pole_{};
    double secondStreamValue_ = 0.0;
    double elementTolerance_ = 0.0;
    double extentRadius_ = 0.0;
    std::unique_ptr<TOrbitElements> elements_;
    std::int16_t iconId_ = 0;
    double diameter_ = 0.0;
    bool hidden_ = false;
    double shadowLength_ = 0.0;
    bool dataChanged_ = false;
    bool picturesChanged_ = false;
    bool deleted_ = false;
    bool newObject_ = false;
    std::uint8_t kind_ = kRecordOrbitElements;
};

// Reads one slot: the kind byte, the record length and, for kinds 0 to 9,
// the record, whose pictures live in resourceFile. Any other kind answers
// null. Either way the stream is left at the slot's end. A negative length,
// a slot past the end of the stream or a record that reads past its length
// is refused with the stream-data error.
std::unique_ptr<TSolarBodyRecord> CreateSolarBodyRecord(LStream& stream, std::int32_t resourceFile);

// The precision thresholds (arcseconds: 4600, 1012, 222, 48, 0) and the time
// ranges (years: 148, 1185, 4000) by which the series bodies choose how many
// terms to evaluate. InitBodyScaleTables fills them once at start.
inline std::array<std::int32_t, 5> gBodyScaleThresholds{};
inline std::array<std::int32_t, 3> gBodyTimeRanges{};
void InitBodyScaleTables();
