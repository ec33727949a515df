#pragma once

// What an element pane asks of the orbit editor that holds it.
class TElementPaneOwner {
public:
    virtual ~TElementPaneOwner() = default;
    // T: the time of the editor's own sky, Julian centuries of dynamical time since J2000.0.
    virtual double ElementCenturies() const = 0;
    // The parent record's mass in solar masses; 1.0 without a parent.
    virtual double ParentMass() const = 0;
    // The editor's bounds of the pericentre distance, au.
    virtual double LeastPericentreDistance() const = 0;
    virtual double GreatestPericentreDistance() const = 0;
    // Whether the body is shown read-only (a body that ships with the
    // program): its pane is disabled and its elements are never written.
    virtual bool BodyIsReadOnly() const = 0;
    // Whether sliders apply while dragged (the dynamic-scrolling preference).
    virtual bool DynamicScrolling() const = 0;
    // Asks for a preview update: delayed (a typed value) or prompt.
    virtual void RequestElementUpdate(bool delayed) = 0;
    // Recomputes the diameter limits after a change of q, a or e.
    virtual void RecomputeDiameterLimits() = 0;
};
