#pragma once

// What the Messier layer adds: its options and their panel, its selection,
// and the reader and progress text of Messier data files (kind 6).
void RegisterMessierFamily();
// The start-up step of the layer: makes the shared generic deep-sky picture.
void StartMessierFamily();
