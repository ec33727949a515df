#pragma once

#include <cstdint>
#include <memory>

#include "framework/application/periodical.h"
#include "framework/windows/dialog_box.h"
#include "objectui/element_pane_owner.h"
#include "platform/four_cc.h"

class LPopupMenu;
class TColourControl;
class TEditableSlider;
class TElementPane;
class TEmbeddedSkyView;
class TSkyState;
class TSolarBody;
class TSolarBodyRecord;
class TNotifyingField;
class LPane;

// The orbit editor (layout 3006): a modeless dialog that shows one body of
// the planet database in a small sky of its own and, for a body the user
// added, lets him change it: name, kind, colours, magnitude, orbital
// elements, rotation, pole, size and two surface pictures. It works on a
// clone of the body's record, which every body of that id in every sky
// uses meanwhile; Save puts the clone into the database in place of the
// record, Cancel (and the close box) gives the bodies the record back.
// Shipped bodies open read-only: every control shows, none changes, and
// Save reads "OK".
class TOrbitEditor : public LDialogBox, public LPeriodical, public TElementPaneOwner {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OEdi");
    static constexpr std::int16_t kLayoutId = 3006;
    static constexpr std::int32_t kSaveButton = 900;
    static constexpr std::int32_t kCancelButton = 901;

    // Pane ids of the layout.
    static constexpr std::int32_t kSceneArea = platform::MakeFourCC("Scen");
    static constexpr std::int32_t kSkyViewPane = platform::MakeFourCC("SkyV");
    static constexpr std::int32_t kResetButton = platform::MakeFourCC("Rese");
    static constexpr std::int32_t kIndexTab = platform::MakeFourCC("Taba");
    static constexpr std::int32_t kKindPopup = platform::MakeFourCC("Kind");
    static constexpr std::int32_t kNameField = platform::MakeFourCC("Name");
    static constexpr std::int32_t kReadOnlyName = platform::MakeFourCC("ROna");
    static constexpr std::int32_t kOrbitColour = platform::MakeFourCC("OCol");
    static constexpr std::int32_t kMagnitude = platform::MakeFourCC("Magn");
    static constexpr std::int32_t kStylePopup = platform::MakeFourCC("KPop");
    static constexpr std::int32_t kPlanePopup = platform::MakeFourCC("RefP");
    static constexpr std::int32_t kMeridianOffset = platform::MakeFourCC("SOff");
    static constexpr std::int32_t kRotationRate = platform::MakeFourCC("SRat");
    static constexpr std::int32_t kSpinToParent = platform::MakeFourCC("RSyc");
    static constexpr std::int32_t kPoleRightAscension = platform::MakeFourCC("PRig");
    static constexpr std::int32_t kPoleDeclination = platform::MakeFourCC("PDec");
    static constexpr std::int32_t kDiameter = platform::MakeFourCC("Diam");
    static constexpr std::int32_t kFirstPicture = platform::MakeFourCC("Pic1");
    static constexpr std::int32_t kSecondPicture = platform::MakeFourCC("Pic2");
    static constexpr std::int32_t kCopyFirst = platform::MakeFourCC("Cop1");
    static constexpr std::int32_t kPasteFirst = platform::MakeFourCC("Pas1");
    static constexpr std::int32_t kClearFirst = platform::MakeFourCC("Cle1");
    static constexpr std::int32_t kCopySecond = platform::MakeFourCC("Cop2");
    static constexpr std::int32_t kPasteSecond = platform::MakeFourCC("Pas2");
    static constexpr std::int32_t kClearSecond = platform::MakeFourCC("Cle2");
    static constexpr std::int32_t kSurfaceColour = platform::MakeFourCC("SCol");
    static constexpr std::int32_t kReadOnlyNote = platform::MakeFourCC("ReOn");
    static constexpr std::int32_t kReadOnlyIcon = platform::MakeFourCC("Read");
    static constexpr std::int32_t kOrbitPage = platform::MakeFourCC("Orbi");

    // The pages of the index tab, from 0.
    enum EPage : std::int16_t { kInfoPage = 0, kElementsPage = 1, kAxisPage = 2, kSurfacePage = 3 };

    // The dialog of the layout: its own sky with the clock stopped, listed
    // among the open editors, idling, and the Tools palette on the location
    // scroller.
    explicit TOrbitEditor(LStream& stream);
    // Leaves the Window menu and the open editors, deletes the panes before
    // the sky they show, and a working record that was never saved.
    ~TOrbitEditor() override;
    TOrbitEditor(const TOrbitEditor&) = delete;
    TOrbitEditor& operator=(const TOrbitEditor&) = delete;

    // Makes an editor under the application, loads it and shows it.
    static TOrbitEditor* Open(std::int32_t bodyId, bool makeNew, bool readOnly);

    // Fills the dialog for the body of that id; with makeNew for a new user
    // body made around it.
    void LoadBody(std::int32_t bodyId, bool makeNew, bool readOnly);
    // The id of the body shown; 0 before LoadBody.
    std::int32_t GetBodyId() const;

    void ListenToMessage(std::int32_t message, void* param) override;
    // The pending delayed update, once 40 ticks have passed.
    void SpendTime(const platform::ToolboxEvent& event) override;
    // The close box cancels.
    void AttemptClose() override;
    // The end of the run: the body takes the database record back, as by
    // Cancel, with no sound; the caller deletes the editor.
    void CancelForQuit();
    // The paste buttons follow the clipboard, the copy and clear buttons
    // the pictures.
    void ActivateSelf() override;

    // What the element panes ask.
    double ElementCenturies() const override;
    double ParentMass() const override;
    double LeastPericentreDistance() const override { return leastPericentre_; }
    double GreatestPericentreDistance() const override { return greatestPericentre_; }
    bool BodyIsReadOnly() const override { return readOnly_; }
    bool DynamicScrolling() const override;
    void RequestElementUpdate(bool delayed) override;
    void RecomputeDiameterLimits() override;

    // Updates: prompt ones redraw the preview at once, delayed ones once
    // the user has stopped typing.
    void PromptUpdate();
    void DelayedUpdate();
    bool IsUpdatePending() const { return updatePending_; }

    bool IsReadOnly() const { return readOnly_; }
    TSkyState& GetSkyState() const { return *skyState_; }
    TEmbeddedSkyView* GetSkyView() const { return skyView_; }
    TSolarBody* GetBody() const { return body_; }
    TSolarBodyRecord* GetWorkingRecord() const { return workingRecord_; }
    TSolarBodyRecord* GetDatabaseRecord() const { return databaseRecord_; }
    TElementPane* GetElementPane() const { return elementPane_; }
    // The style the element page shows, 1 to 4; 0 for none.
    std::int32_t GetStyle() const;

    // The pages' set-ups of the embedded view.
    void SetUpElementsPreview();
    void SetUpSurfacePreview();

protected:
    void FinishCreateSelf() override;

private:
    void FindPanes();
    void MakeSkyView();
    void MakeResetButton();

    // The record of the body's parent in the database; null for the Sun.
    const TSolarBodyRecord* ParentRecord() const;

    // Loading.
    void MakeNewBody(std::int32_t& bodyId);
    void TakeRecord(std::int32_t bodyId);
    void ShowName();
    void ComputePericentreBounds();
    void FillControls();
    void ShowReadOnly();
    // The pane of the kind's style (none for a kind without one); with reset
    // the reference plane takes the kind's.
    void ChooseElementPane(bool reset);
    void ShowElementPane(std::int32_t style);
    void DeleteElementPane();
    void ShowReferencePlane();

    // Controls.
    void Save();
    void Cancel();
    void Close();
    void NameChanged();
    void KindChanged();
    void StyleChanged();
    void PlaneChanged();
    void ColourChanged(std::int32_t message);
    void SliderChanged(std::int32_t message, std::int32_t cause);
    void RotationRateChanged();
    void SpinToFaceParent();
    void PageChosen(std::int16_t page);
    void Reset();
    void ShowMagnitude();

    // Pictures.
    void ShowPictures();
    void ShowPicture(std::int32_t paneId, std::int16_t offset);
    void CopyPicture(std::int16_t offset);
    void PastePicture(std::int16_t offset);
    void ClearPicture(std::int16_t offset);
    void UpdatePictureButtons();

    // The common start of both previews: highlights and orbit flags.
    void PreparePreview();
    void RestoreTool();

    std::unique_ptr<TSkyState> skyState_;
    TEmbeddedSkyView* skyView_ = nullptr;
    TSolarBodyRecord* databaseRecord_ = nullptr;
    TSolarBodyRecord* workingRecord_ = nullptr;
    TSolarBody* body_ = nullptr;
    TElementPane* elementPane_ = nullptr;
    std::int32_t style_ = 0;
    bool readOnly_ = true;
    bool loaded_ = false;
    bool nameChanged_ = false;
    bool updatePending_ = false;
    bool closing_ = false;
    bool saved_ = false;
    bool inWindowMenu_ = false;
    std::uint32_t updateAskedAt_ = 0;
    double leastPericentre_ = 1.0;
    double greatestPericentre_ = 1.01;

    LPopupMenu* kind_ = nullptr;
    TNotifyingField* name_ = nullptr;
    LPane* readOnlyName_ = nullptr;
    TColourControl* orbitColour_ = nullptr;
    TEditableSlider* magnitude_ = nullptr;
    LPopupMenu* stylePopup_ = nullptr;
    LPopupMenu* plane_ = nullptr;
    TEditableSlider* meridian_ = nullptr;
    TEditableSlider* rate_ = nullptr;
    TEditableSlider* poleRa_ = nullptr;
    TEditableSlider* poleDec_ = nullptr;
    TEditableSlider* diameter_ = nullptr;
    TColourControl* surfaceColour_ = nullptr;
    LView* orbitPage_ = nullptr;
};
