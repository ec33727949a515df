/*
 * Moves a pane's visible, active and enabled states between off, latent and on. The pane's own
 * operations leave or enter off, while the Super operations swap latent and on, so a pane that was
 * turned off stays off when its superview comes on. The Self hooks run when a state reaches or
 * leaves on, after the field has its new value and, for visible and enabled, after the native
 * child has followed.
 */
#include "framework/panes/pane.h"

#include "framework/panes/enable_pane.h"
#include "framework/panes/native_child.h"
#include "framework/panes/view.h"

// Each state is set by the pane's own operation and follows the superview
// through the Super operations: a pane reaches "on" only while its superview
// is on in the same state, and waits latent otherwise. Only Show (when it
// reaches on) and Hide refresh the pane.

void LPane::Show()
{
    if (visible_ != kStateOff) {
        return;
    }
    // A pane without a superview also ends up latent, until a SuperShow.
    if (superView_ != nullptr && superView_->GetVisibleState() == kStateOn) {
        visible_ = kStateOn;
        ShowNativeChildIfExposed();
        Refresh();
        ShowSelf();
    } else {
        visible_ = kStateLatent;
    }
}

void LPane::SuperShow()
{
    if (visible_ == kStateLatent) {
        visible_ = kStateOn;
        ShowNativeChildIfExposed();
        ShowSelf();
    }
}

void LPane::Hide()
{
    if (visible_ == kStateOff) {
        return;
    }
    // Asked for while visible_ still has its old value; afterwards the pane counts as off.
    Refresh();
    // A latent pane was not on, so its child and HideSelf are left alone.
    const bool wasShown = visible_ == kStateOn;
    visible_ = kStateOff;
    if (wasShown) {
        HideNativeChild();
        HideSelf();
    }
}

void LPane::SuperHide()
{
    if (visible_ == kStateOn) {
        // Latent keeps the wish to be shown, so a later SuperShow brings the pane back without
        // another Show.
        visible_ = kStateLatent;
        HideNativeChild();
        HideSelf();
    }
}

void LPane::Activate()
{
    if (active_ != kStateOff) {
        return;
    }
    if (superView_ != nullptr && superView_->GetActiveState() == kStateOn) {
        active_ = kStateOn;
        ActivateSelf();
    } else {
        active_ = kStateLatent;
    }
}

void LPane::SuperActivate()
{
    if (active_ == kStateLatent) {
        active_ = kStateOn;
        ActivateSelf();
    }
}

void LPane::Deactivate()
{
    if (active_ == kStateOff) {
        return;
    }
    // ActivateSelf and DeactivateSelf stay paired: going from latent to off calls neither.
    const bool wasActive = active_ == kStateOn;
    active_ = kStateOff;
    if (wasActive) {
        DeactivateSelf();
    }
}

void LPane::SuperDeactivate()
{
    if (active_ == kStateOn) {
        active_ = kStateLatent;
        DeactivateSelf();
    }
}

void LPane::Enable()
{
    if (enabled_ != kStateOff) {
        return;
    }
    if (superView_ != nullptr && superView_->GetEnabledState() == kStateOn) {
        enabled_ = kStateOn;
        // Child and tool are switched first, so EnableSelf runs with both already updated.
        EnableNativeWindow();
        SetToolEnabled(true);
        EnableSelf();
    } else {
        enabled_ = kStateLatent;
    }
}

void LPane::SuperEnable()
{
    if (enabled_ == kStateLatent) {
        enabled_ = kStateOn;
        EnableNativeWindow();
        SetToolEnabled(true);
        EnableSelf();
    }
}

void LPane::Disable()
{
    if (enabled_ == kStateOff) {
        return;
    }
    const bool wasEnabled = enabled_ == kStateOn;
    enabled_ = kStateOff;
    if (wasEnabled) {
        SetNativeChildEnabled(false);
        SetToolEnabled(false);
        DisableSelf();
    }
}

void LPane::SuperDisable()
{
    if (enabled_ == kStateOn) {
        enabled_ = kStateLatent;
        SetNativeChildEnabled(false);
        SetToolEnabled(false);
        DisableSelf();
    }
}

void EnablePane(LPane* pane, bool enabled)
{
    if (pane == nullptr) {
        return;
    }
    if (enabled) {
        pane->Enable();
    } else {
        pane->Disable();
    }
}

void LPane::ShowSelf() {}
void LPane::HideSelf() {}
void LPane::ActivateSelf() {}
void LPane::DeactivateSelf() {}
void LPane::EnableSelf() {}
void LPane::DisableSelf() {}
