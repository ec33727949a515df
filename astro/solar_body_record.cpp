/*
 * Holds the lasting data of a body, moves it to and from a stream, and keeps the values derived
 * from its size and elements. The reading constructor and WriteRecord must keep to the same field
 * order. SetRadius and UpdateFromElements recompute derived values and both end in
 * UpdateShadowLength, whereas the plain setters just store. None of these setters raises the
 * data-changed flag; that is a separate call. The walks for visibility and unsaved changes recurse
 * through the node tree and pass over children that are not records.
 */
#include "astro/solar_body_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "astro/orbit_element_classes.h"
#include "framework/io/colour_stream.h"
#include "framework/io/stream.h"
#include "astro/ports/body_texture.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// The last serial handed out. NextSerial increments before it returns, so the first is 1 and 0
// remains the value of a node that was given none.
std::int32_t gRecordSerial = 0;

// A double that must be finite; anything else is the stream-data error.
double ReadFinite(LStream& stream)
{
    const double value = stream.ReadDouble();
    if (!std::isfinite(value)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return value;
}

double FiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

std::int32_t TSolarBodyRecord::NextSerial()
{
    return ++gRecordSerial;
}

TSolarBodyRecord::TSolarBodyRecord(std::int32_t id, std::int32_t parentId) :
    TSolarBodyNode(id, parentId, NextSerial())
{
}

// The base constructor has already consumed the id and parent id, so reading goes on here with the
// two values that follow them. The order of the reads is the file format: one left out would shift
// every later field.
TSolarBodyRecord::TSolarBodyRecord(LStream& stream, std::uint8_t kind, std::int32_t resourceFile) :
    TSolarBodyNode(stream), resourceFile_(resourceFile), kind_(kind)
{
    SetExtra(NextSerial());
    // These are the a and b of WriteRecord; they are read to move past them and are not kept.
    stream.ReadSInt32();
    stream.ReadSInt32();
    lightTimeOverPerihelion_ = stream.ReadDouble();
    secondStreamValue_ = stream.ReadDouble();
    mass_ = stream.ReadDouble();
    bodyType_ = stream.ReadSInt32();
    values_[0] = stream.ReadSInt32();
    values_[1] = stream.ReadSInt32();
    pictureId_ = stream.ReadSInt16();
    iconId_ = stream.ReadSInt16();
    bodyColour_ = ReadRGBColour(stream);
    orbitColour_ = ReadRGBColour(stream);
    stream.ReadBlock(name_.data(), static_cast<std::int32_t>(name_.size()));
    // GetName trusts this length byte, so it is capped at 39, the characters that fit behind it in
    // the 40-byte field.
    name_[0] = std::min<unsigned char>(name_[0], kLongestBodyName);
    diameter_ = ReadFinite(stream);
    drawValues_[0] = stream.ReadSInt16();
    drawValues_[1] = stream.ReadSInt16();
    for (double& value : pole_) {
        value = ReadFinite(stream);
    }
    elementTolerance_ = stream.ReadDouble();
    elements_ = ReadOrbitElements(stream);
    // Matches the 0 that WriteRecord puts at the end.
    stream.ReadSInt32();

    // These fields are not in the stream and are derived afresh. The extent starts at the body's
    // own radius and grows as children are added.
    radius_ = diameter_ / 2.0;
    radiusSquared_ = radius_ * radius_;
    extentRadius_ = radius_;
    maximumAngularRate_ = elements_->GetPerihelionAngularRate();
    childrenListed_ = GetId() == kSunId || GetId() == kEarthId;
    // Comes last because the lookup needs both the picture id and the resource file.
    ReloadPictures();
}

// The new record starts without parent or children, and the texture is not copied either, since
// the record owns it alone. Clone builds a new one with ReloadPictures. A field added to the class
// must be added here too, or copies will silently take its default.
TSolarBodyRecord::TSolarBodyRecord(const TSolarBodyRecord& source, std::uint8_t kind) :
    TSolarBodyNode(source.GetId(), source.GetParentId(), source.GetExtra()),
    copyCount_(source.copyCount_),
    pictureId_(source.pictureId_),
    resourceFile_(source.resourceFile_),
    bodyColour_(source.bodyColour_),
    orbitColour_(source.orbitColour_),
    pictureInScratchFile_(source.pictureInScratchFile_),
    pictureCleared_(source.pictureCleared_),
    bodyType_(source.bodyType_),
    values_(source.values_),
    name_(source.name_),
    childrenListed_(source.childrenListed_),
    mass_(source.mass_),
    lightTimeOverPerihelion_(source.lightTimeOverPerihelion_),
    radius_(source.radius_),
    radiusSquared_(source.radiusSquared_),
    maximumAngularRate_(source.maximumAngularRate_),
    drawValues_(source.drawValues_),
    pole_(source.pole_),
    secondStreamValue_(source.secondStreamValue_),
    elementTolerance_(source.elementTolerance_),
    extentRadius_(source.extentRadius_),
    elements_(source.elements_ ? source.elements_->Clone() : nullptr),
    iconId_(source.iconId_),
    diameter_(source.diameter_),
    hidden_(source.hidden_),
    shadowLength_(source.shadowLength_),
    dataChanged_(source.dataChanged_),
    picturesChanged_(source.picturesChanged_),
    deleted_(source.deleted_),
    newObject_(source.newObject_),
    kind_(kind)
{
}

TSolarBodyRecord::~TSolarBodyRecord() = default;

void TSolarBodyRecord::AddChild(TSolarBodyNode* child)
{
    TSolarBodyNode::AddChild(child);
    const auto* record = dynamic_cast<const TSolarBodyRecord*>(child);
    // The extent only ever widens here; a child that leaves does not shrink it. A child without
    // elements has no aphelion and leaves it unchanged.
    if (record != nullptr && record->elements_ != nullptr) {
        extentRadius_ = std::max(extentRadius_, record->elements_->GetAphelionDistance());
    }
}

std::unique_ptr<TSolarBodyRecord> TSolarBodyRecord::Clone() const
{
    const std::uint8_t kind = IsUserObject() ? kRecordUserObject : kRecordOrbitElements;
    // The copying constructor is protected, so std::make_unique could not reach it.
    std::unique_ptr<TSolarBodyRecord> copy(new TSolarBodyRecord(*this, kind));
    copy->ReloadPictures();
    return copy;
}

void TSolarBodyRecord::WriteRecord(LStream& stream, std::int32_t a, std::int32_t b) const
{
    WriteTo(stream);
    stream.WriteSInt32(a);
    stream.WriteSInt32(b);
    stream.WriteDouble(lightTimeOverPerihelion_);
    stream.WriteDouble(secondStreamValue_);
    stream.WriteDouble(mass_);
    stream.WriteSInt32(bodyType_);
    stream.WriteSInt32(values_[0]);
    stream.WriteSInt32(values_[1]);
    stream.WriteSInt16(pictureId_);
    stream.WriteSInt16(iconId_);
    WriteRGBColour(stream, bodyColour_);
    WriteRGBColour(stream, orbitColour_);
    stream.WriteBlock(name_.data(), static_cast<std::int32_t>(name_.size()));
    stream.WriteDouble(diameter_);
    stream.WriteSInt16(drawValues_[0]);
    stream.WriteSInt16(drawValues_[1]);
    for (double value : pole_) {
        stream.WriteDouble(value);
    }
    stream.WriteDouble(elementTolerance_);
    if (elements_ != nullptr) {
        WriteOrbitElements(stream, *elements_);
    } else {
        // The format always has an elements part, so a record without elements writes a
        // placeholder set and can still be read back.
        WriteOrbitElements(stream, TOrbitElements(0.0, kElementsEclipticJ2000));
    }
    stream.WriteSInt32(0);
}

std::string TSolarBodyRecord::GetName() const
{
    return std::string(reinterpret_cast<const char*>(name_.data() + 1), name_[0]);
}

void TSolarBodyRecord::SetName(std::string_view name)
{
    const std::size_t length = std::min(name.size(), kLongestBodyName);
    // WriteRecord stores all 40 bytes, so the rest of a longer former name must not remain. "Mars"
    // becomes the length 4, four letters and 35 zeros.
    name_.fill(0);
    name_[0] = static_cast<unsigned char>(length);
    std::memcpy(name_.data() + 1, name.data(), length);
}

void TSolarBodyRecord::SetBodyType(std::int32_t type)
{
    bodyType_ = ClampInt(type, kBodyPlanet, kBodySun);
}

void TSolarBodyRecord::SetPoleRightAscension(double rightAscension)
{
    pole_[kPoleRa] = FiniteOrZero(rightAscension);
}

void TSolarBodyRecord::SetPoleDeclination(double declination)
{
    pole_[kPoleDec] = FiniteOrZero(declination);
}

void TSolarBodyRecord::SetMeridianOffset(double offset)
{
    pole_[kRotationW0] = FiniteOrZero(offset);
}

void TSolarBodyRecord::SetRotationRate(double rate)
{
    pole_[kRotationRate] = FiniteOrZero(rate);
}

void TSolarBodyRecord::TakePlaceOf(TSolarBodyRecord& old)
{
    if (&old == this) {
        return;
    }
    // The walk up from this record runs before any link is changed, so a refusal leaves both trees
    // as they were.
    for (const TSolarBodyNode* node = this; node != nullptr; node = node->GetParent()) {
        if (node == &old) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
    }
    TakeNodePlaceOf(old);
    // TakeNodePlaceOf may write this record straight into old's slot without calling the parent's
    // AddChild, so the widening done there is repeated here. Old's children do pass through
    // AddChild and widen this record's own extent.
    if (auto* parent = dynamic_cast<TSolarBodyRecord*>(GetParent()); parent != nullptr && elements_ != nullptr) {
        parent->extentRadius_ = std::max(parent->extentRadius_, elements_->GetAphelionDistance());
    }
}

void TSolarBodyRecord::SetRadius(double r)
{
    // This must come before radius_ changes, because equality with the old radius shows that no
    // child has widened the extent. With radius 1 and extent 30, a new radius of 2 leaves 30; with
    // both at 1, the extent follows to 2.
    if (r >= extentRadius_ || extentRadius_ == radius_) {
        extentRadius_ = r;
    }
    radius_ = r;
    radiusSquared_ = r * r;
    diameter_ = 2.0 * r;
    // The mass goes with the cube of the diameter, so doubling the radius makes it eight times as
    // large. Any mass held before is overwritten.
    mass_ = diameter_ * diameter_ * diameter_ / 8.056030989265921e-07;
    UpdateShadowLength();
}

double TSolarBodyRecord::PerihelionDistance() const
{
    if (elements_ == nullptr) {
        return 0.0;
    }
    // The major axis is perihelion plus aphelion distance, so the perihelion is what remains: a
    // semi-major axis of 1 and an aphelion of 1.2 give 2 - 1.2 = 0.8.
    return 2.0 * elements_->GetSemiMajorAxis() - elements_->GetAphelionDistance();
}

void TSolarBodyRecord::UpdateFromElements()
{
    if (elements_ != nullptr) {
        lightTimeOverPerihelion_ = PerihelionDistance() * kLightTimePerAu;
        maximumAngularRate_ = elements_->GetPerihelionAngularRate();
    }
    // Runs without elements too, since an ancestor's orbit can still give a distance.
    UpdateShadowLength();
}

void TSolarBodyRecord::UpdateShadowLength()
{
    double q = 0.0;
    // A moon's own orbit gives only its small distance from its planet; the maximum along the way
    // up picks the planet's distance from the Sun instead. For the Sun itself the loop does not
    // run and the length becomes 0.
    for (const TSolarBodyNode* node = this; node != nullptr && node->GetId() != kSunId; node = node->GetParent()) {
        if (const auto* record = dynamic_cast<const TSolarBodyRecord*>(node)) {
            q = std::max(q, record->PerihelionDistance());
        }
    }
    // The umbra's length follows from similar triangles, distance times body radius over the
    // difference of the radii, with a tenth added. The tiny term keeps the divisor from being 0
    // for a body exactly as large as the Sun. With q = 1 and a radius of 0.0000426 the result is
    // about 0.0102.
    shadowLength_ = 1.1 * q * radius_ / (kSunRadiusAu - radius_ + 1e-06);
}

void TSolarBodyRecord::WriteVisibility(LStream& stream) const
{
    stream.WriteSInt32(GetId());
    // A childless record is written as not listed, whatever its flag says.
    stream.WriteBoolean(GetChildCount() > 0 && childrenListed_);
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        if (const auto* child = dynamic_cast<const TSolarBodyRecord*>(GetChild(index))) {
            child->WriteVisibility(stream);
        }
    }
}

void TSolarBodyRecord::ReadVisibility(TSolarBodyRecord& root, LStream& stream)
{
    while (true) {
        // The length is checked before each read, because the list carries no count and ends only
        // at id 0. No record in the tree may therefore have the id 0.
        stream.CheckBytesLeft(4);
        const std::int32_t id = stream.ReadSInt32();
        if (id == 0) {
            return;
        }
        stream.CheckBytesLeft(1);
        // The flag is read before the id is looked up, so an unknown id still uses up its whole
        // pair and the next one starts at the right byte.
        const bool listed = stream.ReadUInt8() != 0;
        if (auto* record = dynamic_cast<TSolarBodyRecord*>(root.FindById(id))) {
            record->childrenListed_ = listed;
        }
    }
}

bool TSolarBodyRecord::HasUnsavedChanges() const
{
    if (dataChanged_ || picturesChanged_ || deleted_) {
        return true;
    }
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        const auto* child = dynamic_cast<const TSolarBodyRecord*>(GetChild(index));
        if (child != nullptr && child->HasUnsavedChanges()) {
            return true;
        }
    }
    return false;
}

void TSolarBodyRecord::CollectChanges(std::vector<TSolarBodyRecord*>& deleteList,
                                      std::vector<TSolarBodyRecord*>& saveList)
{
    // The two tests are independent, so a record that is both changed and deleted goes into both
    // lists. A record precedes its descendants in either list.
    if (dataChanged_ || picturesChanged_) {
        saveList.push_back(this);
    }
    if (deleted_) {
        deleteList.push_back(this);
    }
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        if (auto* child = dynamic_cast<TSolarBodyRecord*>(GetChild(index))) {
            child->CollectChanges(deleteList, saveList);
        }
    }
}

void InitBodyScaleTables()
{
    gBodyScaleThresholds[0] = 4600;
    for (std::size_t k = 1; k < 4; ++k) {
        // Each step starts from the truncated value before it: 4600 x 0.22 = 1012, then 222.64
        // becomes 222, and 222 x 0.22 = 48.84 becomes 48.
        gBodyScaleThresholds[k] = static_cast<std::int32_t>(gBodyScaleThresholds[k - 1] * 0.22);
    }
    gBodyScaleThresholds[4] = 0;
    for (std::size_t k = 0; k < gBodyTimeRanges.size(); ++k) {
        // The ranges grow with the cube of 1, 2 and 3: 4/27 of a thousand is cut to 148, eight
        // times that fraction to 1185, and 27 times it gives exactly 4000.
        const double cube = static_cast<double>((k + 1) * (k + 1) * (k + 1));
        gBodyTimeRanges[k] = static_cast<std::int32_t>(cube * 4.0 / 27.0 * 1000.0);
    }
}
