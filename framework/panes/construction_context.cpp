/*
 * Defines the construction globals, which start out null, meaning no target.
 */
#include "framework/panes/construction_context.h"

LView* gDefaultSuperView = nullptr;
LAttachable* gDefaultAttachmentHost = nullptr;
