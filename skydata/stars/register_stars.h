#pragma once

// What the star layer adds: the bright- and faint-star selections 'SSel' and
// 'HSel', the options 'StOp' and their panel, and the catalogue makers of
// the SAO file (kind 0) and of Guide Star Catalog region files (kind 7).
// The two kinds' readers and progress texts stay in the loader's own table,
// which reads stars before any registration.
void RegisterStarFamily();
