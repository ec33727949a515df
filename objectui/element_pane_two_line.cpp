#include "objectui/element_pane_two_line.h"

#include <utility>

#include "astro/solar_body_record.h"
#include "framework/core/pascal_string.h"
#include "objectui/element_pane_owner.h"
#include "objectui/two_line_elements.h"

TTwoLineElementPane::TTwoLineElementPane(LStream& stream) : TElementPane(stream) {}

void TTwoLineElementPane::FillFields()
{
    std::string lineOne;
    std::string lineTwo;
    FormatTwoLineElements(TwoLineFieldsFromElements(Elements()), lineOne, lineTwo);
    ShowLines(lineOne, lineTwo);
}

void TTwoLineElementPane::ShowLines(const std::string& lineOne, const std::string& lineTwo)
{
    for (const auto& [paneId, line] : {std::pair {kLineOnePane, &lineOne}, std::pair {kLineTwoPane, &lineTwo}}) {
        if (LPane* field = FindPaneByID(paneId)) {
            field->SetDescriptor(LPascalString255(line->c_str()));
        }
    }
}

std::string TTwoLineElementPane::LineText(std::int32_t paneId)
{
    LPascalString255 text;
    if (LPane* field = FindPaneByID(paneId)) {
        field->GetDescriptor(text);
    }
    std::string line(text.Text());
    return line.substr(0, line.find_first_of("\r\n"));
}

void TTwoLineElementPane::SetElementsFromLines()
{
    std::string lineOne = LineText(kLineOnePane);
    std::string lineTwo = LineText(kLineTwoPane);
    TElementPaneOwner& owner = Owner();
    double tolerance = Record().GetElementTolerance();
    if (!ApplyTwoLineElements(lineOne, lineTwo, Elements(),
                              {owner.ParentMass(), owner.LeastPericentreDistance(), owner.GreatestPericentreDistance()},
                              tolerance)) {
        return;
    }
    Record().SetElementTolerance(tolerance);
    owner.RecomputeDiameterLimits();
    ShowLines(lineOne, lineTwo);
    FinishChange(false);
}

void TTwoLineElementPane::HandleField(std::int32_t paneId, void* /*param*/)
{
    if (paneId == kSetElementsPane) {
        SetElementsFromLines();
    }
}
