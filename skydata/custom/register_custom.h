#pragma once

// What the custom catalogue layers add: their options and panel with its
// legend, their selection, and the reader and progress text of custom
// catalogue files (kind 8).
void RegisterCustomObjectFamily();
