#pragma once

// Registers the creators of the sky's persistent records of this library
// with the class registry: 'FlTi', 'PlLo', 'StLo' and 'SpLo', each reading its
// record with the sky state being read as owner.
void RegisterSkyRecordClasses();
