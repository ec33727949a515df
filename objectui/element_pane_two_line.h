#pragma once

#include <string>

#include "objectui/element_pane.h"

// The NASA Two Line pane (layout 3011): the elements as the two lines of a
// two-line element set, in a fixed-pitch font so that the columns line up.
// Typing changes nothing until "Set Elements" reads both lines into the
// elements and shows them again as written from the elements.
class TTwoLineElementPane : public TElementPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("NAEd");
    static constexpr std::int16_t kLayoutId = 3011;

    explicit TTwoLineElementPane(LStream& stream);

    std::int16_t LayoutId() const override { return kLayoutId; }

protected:
    void FillFields() override;
    void HandleField(std::int32_t paneId, void* param) override;

private:
    // A line's text up to its first line break.
    std::string LineText(std::int32_t paneId);
    void ShowLines(const std::string& lineOne, const std::string& lineTwo);
    // Reads both lines into the elements. A pair that is refused beeps
    // once and changes nothing, the typed lines included.
    void SetElementsFromLines();
};
