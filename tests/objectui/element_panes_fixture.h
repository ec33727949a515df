#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "astro/elements_ksss.h"
#include "astro/solar_body_record.h"
#include "framework/application/framework_registrar.h"
#include "framework/core/pascal_string.h"
#include "framework/panes/construction_context.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/slider_control.h"
#include "framework/widgets/validation_field.h"
#include "framework/widgets/widget_registrar.h"
#include "objectui/element_pane.h"
#include "objectui/element_pane_owner.h"
#include "objectui/object_ui_registrar.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/program_resources.h"

// The orbit editor as a pane sees it, with settings a test changes and a
// record of what the pane asked of it.
class FakeElementPaneOwner : public TElementPaneOwner {
public:
    double ElementCenturies() const override { return centuries; }
    double ParentMass() const override { return parentMass; }
    double LeastPericentreDistance() const override { return leastDistance; }
    double GreatestPericentreDistance() const override { return greatestDistance; }
    bool BodyIsReadOnly() const override { return readOnly; }
    bool DynamicScrolling() const override { return dynamicScrolling; }
    void RequestElementUpdate(bool delayed) override { updates.push_back(delayed); }
    void RecomputeDiameterLimits() override { ++diameterRecomputes; }

    double centuries = 0.04;
    double parentMass = 1.0;
    double leastDistance = 0.05;
    double greatestDistance = 40.0;
    bool readOnly = false;
    bool dynamicScrolling = true;
    std::vector<bool> updates;
    int diameterRecomputes = 0;
};

// Editable elements that write down every setter call from outside, with
// its arguments, before doing it (calls the setters make of one another
// are not written down).
class RecordingElements : public TElementsKSSS {
public:
    RecordingElements() : TElementsKSSS(0.2, 1.5, 40.0, 60.0, 10.0, 2451600.5, 1.0) {}

    void SetInclination(double v) override
    {
        Call("SetInclination", {v}, [&] { TElementsKSSS::SetInclination(v); });
    }
    void SetMeanAnomalyAtEpoch(double v) override
    {
        Call("SetMeanAnomalyAtEpoch", {v}, [&] { TElementsKSSS::SetMeanAnomalyAtEpoch(v); });
    }
    void SetEpochJulianDay(double v) override
    {
        Call("SetEpochJulianDay", {v}, [&] { TElementsKSSS::SetEpochJulianDay(v); });
    }
    void SetEccentricityLimited(double e, double q) override
    {
        Call("SetEccentricityLimited", {e, q}, [&] { TElementsKSSS::SetEccentricityLimited(e, q); });
    }
    void SetNode(double v) override { Call("SetNode", {v}, [&] { TElementsKSSS::SetNode(v); }); }
    void SetArgumentOfPerihelion(double v) override
    {
        Call("SetArgumentOfPerihelion", {v}, [&] { TElementsKSSS::SetArgumentOfPerihelion(v); });
    }
    void SetMeanMotion(double n, double m, double least, double greatest) override
    {
        Call("SetMeanMotion", {n, m, least, greatest}, [&] { TElementsKSSS::SetMeanMotion(n, m, least, greatest); });
    }
    void SetSemiMajorAxisKeepingPosition(double a, double m, double T, double least, double greatest) override
    {
        Call("SetSemiMajorAxisKeepingPosition", {a, m, T, least, greatest},
             [&] { TElementsKSSS::SetSemiMajorAxisKeepingPosition(a, m, T, least, greatest); });
    }
    void SetSemiMajorAxis(double a, double m, double least, double greatest) override
    {
        Call("SetSemiMajorAxis", {a, m, least, greatest},
             [&] { TElementsKSSS::SetSemiMajorAxis(a, m, least, greatest); });
    }
    void SetArgumentOfPerihelionKeepingAnomaly(double v) override
    {
        Call("SetArgumentOfPerihelionKeepingAnomaly", {v},
             [&] { TElementsKSSS::SetArgumentOfPerihelionKeepingAnomaly(v); });
    }
    void SetNodeKeepingArgument(double v) override
    {
        Call("SetNodeKeepingArgument", {v}, [&] { TElementsKSSS::SetNodeKeepingArgument(v); });
    }
    void SetPerihelionDistance(double q, double m, double T) override
    {
        Call("SetPerihelionDistance", {q, m, T}, [&] { TElementsKSSS::SetPerihelionDistance(q, m, T); });
    }
    void SetEccentricityKeepingPerihelion(double e, double m, double T) override
    {
        Call("SetEccentricityKeepingPerihelion", {e, m, T},
             [&] { TElementsKSSS::SetEccentricityKeepingPerihelion(e, m, T); });
    }
    void SetMeanLongitudeAt(double L, double T) override
    {
        Call("SetMeanLongitudeAt", {L, T}, [&] { TElementsKSSS::SetMeanLongitudeAt(L, T); });
    }
    void SetPerihelionTime(double v) override
    {
        Call("SetPerihelionTime", {v}, [&] { TElementsKSSS::SetPerihelionTime(v); });
    }
    void SetMeanMotionRate(double v) override
    {
        Call("SetMeanMotionRate", {v}, [&] { TElementsKSSS::SetMeanMotionRate(v); });
    }
    void SetCatalogueNumber(std::int32_t v) override
    {
        Call("SetCatalogueNumber", {double(v)}, [&] { TElementsKSSS::SetCatalogueNumber(v); });
    }
    void SetRevolutionNumber(std::int32_t v) override
    {
        Call("SetRevolutionNumber", {double(v)}, [&] { TElementsKSSS::SetRevolutionNumber(v); });
    }
    void SetElementSetNumber(std::int32_t v) override
    {
        Call("SetElementSetNumber", {double(v)}, [&] { TElementsKSSS::SetElementSetNumber(v); });
    }

    // Each call as "Name(a, b, ...)", the numbers with ten significant
    // digits.
    std::vector<std::string> calls;

private:
    template <typename Setter>
    void Call(const char* name, std::initializer_list<double> arguments, Setter&& setter)
    {
        if (depth_ == 0) {
            Note(name, arguments);
        }
        ++depth_;
        setter();
        --depth_;
    }
    void Note(const char* name, std::initializer_list<double> arguments)
    {
        std::string call = std::string(name) + "(";
        const char* separator = "";
        for (const double argument : arguments) {
            char text[40];
            std::snprintf(text, sizeof text, "%s%.10g", separator, argument);
            call += text;
            separator = ", ";
        }
        calls.push_back(call + ")");
    }

    int depth_ = 0;
};

// An element pane made from the program's layouts inside a page of a
// window, as large as the orbit editor's elements page, loaded for a user
// body whose elements record their calls.
class ElementPaneFixture : public window_test::WindowFixture {
protected:
    static constexpr std::int16_t kPaneWindow = 1198;
    static constexpr std::int16_t kPageWidth = 580;
    static constexpr std::int16_t kPageHeight = 230;

    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterFrameworkClasses();
        RegisterWidgetClasses();
        RegisterObjectUIClasses();
        AddTemplate({kPaneWindow, {100, 100, 100 + kPageHeight, 100 + kPageWidth}, 0, 0, "Element pane", 0});
        window_ = new LWindow(Info(kPaneWindow, 2, LWindow::kAttrEnabled | LWindow::kAttrEraseOnUpdate));
        gDefaultSuperView = window_;
        gDefaultSuperCommander = window_;
        SPaneInfo pane;
        pane.width = kPageWidth;
        pane.height = kPageHeight;
        pane.visible = true;
        pane.enabled = true;
        pane.superView = window_;
        SViewInfo view;
        view.imageWidth = kPageWidth;
        view.imageHeight = kPageHeight;
        page_ = new LView(pane, view);
        page_->FinishCreate();
        window_->Show();
        ResetRecord();
    }

    // A fresh user body record (its derived values never computed) with
    // recording elements.
    void ResetRecord()
    {
        record_ = std::make_unique<TSolarBodyRecord>(1001, 3);
        auto elements = std::make_unique<RecordingElements>();
        elements_ = elements.get();
        record_->SetElements(std::move(elements));
    }

    void TearDown() override
    {
        delete pane_;
        pane_ = nullptr;
        WindowFixture::TearDown();
    }

    // Makes and loads the pane of a style; what it asked for while loading
    // is forgotten.
    TElementPane& MakePane(std::int32_t style)
    {
        delete pane_;
        page_->Refresh();
        pane_ = MakeElementPane(style, *page_);
        EXPECT_NE(pane_, nullptr);
        pane_->Load(owner_, *record_);
        pane_->Show();
        elements_->calls.clear();
        owner_.updates.clear();
        owner_.diameterRecomputes = 0;
        return *pane_;
    }

    TEditableSlider& Slider(std::int32_t id)
    {
        auto* slider = dynamic_cast<TEditableSlider*>(pane_->FindPaneByID(id));
        EXPECT_NE(slider, nullptr);
        return *slider;
    }
    LEditField& Field(std::int32_t id)
    {
        auto* field = dynamic_cast<LEditField*>(pane_->FindPaneByID(id));
        EXPECT_NE(field, nullptr);
        return *field;
    }
    static std::string TextOf(const LEditField& field)
    {
        LPascalString255 text;
        field.GetDescriptor(text);
        return std::string(text.Text());
    }

    // The field of a slider, or a plain field.
    LEditField& EditFieldOf(std::int32_t id)
    {
        if (auto* slider = dynamic_cast<TEditableSlider*>(pane_->FindPaneByID(id))) {
            return *slider->GetField();
        }
        return Field(id);
    }
    // A value typed into a field, as a person does: the field's widget
    // reports the changed text.
    void TypeInto(std::int32_t id, const char* text) { EditFieldOf(id).SetDescriptor(LPascalString255(text)); }
    // A text shown in a field while the pane does not listen.
    void ShowQuietly(std::int32_t id, const char* text)
    {
        pane_->StopListening();
        EditFieldOf(id).SetDescriptor(LPascalString255(text));
        pane_->StartListening();
    }
    // Makes the record's derived values stale: the pericentre distance
    // doubles behind the record's back.
    void StaleDerivedValues()
    {
        const double T = owner_.centuries;
        elements_->TElementsKSSS::SetPerihelionDistance(2.0 * elements_->GetPerihelionDistance(T), 1.0, T);
        elements_->calls.clear();
    }
    // Whether the record's derived values are those of its elements now.
    bool DerivedValuesFresh() const
    {
        std::unique_ptr<TSolarBodyRecord> fresh = record_->Clone();
        fresh->UpdateFromElements();
        return fresh->GetLightTimeOverPerihelion() == record_->GetLightTimeOverPerihelion()
               && fresh->GetMaximumAngularRate() == record_->GetMaximumAngularRate();
    }
    // The slider's thumb dragged to a step (kMsgSliderTracking) or let go
    // there (its value message).
    void Drag(std::int32_t id, std::int32_t step)
    {
        Slider(id).GetSlider()->BroadcastMessage(kMsgSliderTracking, &step);
    }
    void Release(std::int32_t id, std::int32_t step)
    {
        Slider(id).GetSlider()->BroadcastMessage(TEditableSlider::kSliderID, &step);
    }

    ProgramResources resources_;
    FakeElementPaneOwner owner_;
    LWindow* window_ = nullptr;
    LView* page_ = nullptr;
    TElementPane* pane_ = nullptr;
    std::unique_ptr<TSolarBodyRecord> record_;
    RecordingElements* elements_ = nullptr;
};
