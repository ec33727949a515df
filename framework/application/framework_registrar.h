#pragma once

// Enters the creators of the framework's own pane, view, window and control
// classes into the class registry, so that layouts can name them by class
// id. The program's registrar calls it once at start-up, before registering
// its own classes, which may then replace a framework creator under the same
// id. The abstract bases that layouts name only behind an override ('cntl')
// are not entered.
void RegisterFrameworkClasses();
