#pragma once

class LAttachable;
class LView;

// Where objects built from a layout attach themselves. Together with
// gDefaultSuperCommander (framework/commands/commander.h) this is the construction
// context: a pane joins the default superview (when its record says so), a
// view makes itself the default superview, a commander joins the default
// super-commander and then becomes it, an attachable object becomes the
// default attachment host, and an attachment built later attaches to that
// host. The layout reader resets the superview and the super-commander
// before each object of a list.

// The view that panes built now go into; null for none.
extern LView* gDefaultSuperView;
// The host that attachments built now attach to; null for none.
extern LAttachable* gDefaultAttachmentHost;
