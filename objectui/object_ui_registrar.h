#pragma once

// Enters the object-information classes (the information windows, Find and
// Go To) in the class registry, so that their layouts can make them.
void RegisterObjectUIClasses();
