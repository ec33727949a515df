#pragma once

class LPascalString;
class TSkyView;

// The answers of the question asked before centring a body that stands
// below the horizon.
enum class EBelowHorizonAnswer { kHide, kGoOn, kCancel };

// Asks whether to hide the horizon before centring the named object: the
// question's own text with its first "*" replaced by the name. Hide plays
// its sound and hides the horizon of the view's sky state as one undoable
// step; Cancel plays its sound, and the caller then abandons what it was
// doing. The caller checks that the object is below the horizon first.
EBelowHorizonAnswer AskToHideHorizon(TSkyView& view, const LPascalString& name);

// The same question with a whole text of the caller's.
EBelowHorizonAnswer AskToHideHorizonWithText(TSkyView& view, const LPascalString& text);
