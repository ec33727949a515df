#pragma once

// Enters the web-bookmark feature's dialog classes (the settings dialog, the
// bookmark list dialog with its list, and the bookmark editor) in the class
// registry, so that their layouts can make them.
void RegisterWebClasses();
