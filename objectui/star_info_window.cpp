#include "objectui/star_info_window.h"

#include "framework/panes/static_text.h"
#include "objectui/info_values.h"
#include "skydata/stars/sao_star_selection.h"
#include "skyview/sky_state.h"

namespace {

constexpr platform::FourCC kStarNumberPane = platform::MakeFourCC("Numb");
constexpr platform::FourCC kStarBayerSymbolPane = platform::MakeFourCC("BayS");
constexpr platform::FourCC kStarBayerNamePane = platform::MakeFourCC("Baye");
constexpr platform::FourCC kStarFlamsteedPane = platform::MakeFourCC("Flam");
constexpr platform::FourCC kStarMagnitudePane = platform::MakeFourCC("Magn");
constexpr platform::FourCC kStarColourIndexPane = platform::MakeFourCC("BVCo");
constexpr platform::FourCC kStarSpectralPane = platform::MakeFourCC("Spec");
constexpr platform::FourCC kStarProperMotionRAPane = platform::MakeFourCC("PrRA");
constexpr platform::FourCC kStarProperMotionDecPane = platform::MakeFourCC("PrDe");
constexpr platform::FourCC kStarRadialVelocityPane = platform::MakeFourCC("Radi");
constexpr platform::FourCC kStarDistancePane = platform::MakeFourCC("Dist");

// The text traits that draw Latin letters as Greek ones.
constexpr std::int16_t kStarSymbolTextTraits = 300;

} // namespace

TStarInfoWindow::TStarInfoWindow(LStream& stream) : TInfoWindow(stream) {}

void TStarInfoWindow::BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView)
{
    TInfoWindow::BuildContents(selection, select, sourceView);
    star_ = dynamic_cast<TSAOStarSelection*>(GetObject());
    if (star_ != nullptr) {
        FillStarFields(*star_);
    }
    CreatePositionSection(sourceView);
}

void TStarInfoWindow::FillStarFields(TSAOStarSelection& star)
{
    const SAOStarRecord& record = star.Record();
    LPascalString255 text;
    FormatSAONumber(record.SAONumber(), text);
    SetDescriptorForPaneID(kStarNumberPane, text);

    // Without a Bayer field the symbol keeps its dash.
    const BayerTexts bayer = BayerTextsOf(star);
    if (bayer.symbol.Length() != 0) {
        if (auto* symbol = dynamic_cast<LStaticText*>(FindPaneByID(kStarBayerSymbolPane))) {
            symbol->SetTextTraitsID(kStarSymbolTextTraits);
            symbol->SetDescriptor(bayer.symbol);
        }
        SetDescriptorForPaneID(kStarBayerNamePane, bayer.letterName);
    }

    star.GetFlamsteedNumber(text);
    if (text.Length() != 0) {
        SetDescriptorForPaneID(kStarFlamsteedPane, text);
    }

    FormatMagnitude(star.GetMagnitude(GetSkyState()), text);
    SetDescriptorForPaneID(kStarMagnitudePane, text);
    FormatColourIndex(record.ColourIndex(), text);
    SetDescriptorForPaneID(kStarColourIndexPane, text);

    LPascalString255 spectral;
    star.GetSpectralText(spectral);
    FormatSpectralType(spectral, text);
    SetDescriptorForPaneID(kStarSpectralPane, text);

    FormatProperMotion(record.ProperMotionRA(), text);
    SetDescriptorForPaneID(kStarProperMotionRAPane, text);
    FormatProperMotion(record.ProperMotionDec(), text);
    SetDescriptorForPaneID(kStarProperMotionDecPane, text);
    FormatRadialVelocity(record.RadialVelocity(), text);
    SetDescriptorForPaneID(kStarRadialVelocityPane, text);
    FormatStarDistance(record.DistanceField(), text);
    SetDescriptorForPaneID(kStarDistancePane, text);
}
