#pragma once
// What the program sets for its own process, first thing in main.

// A limit on the size of files (ulimit -f) makes a write that passes it fail
// as a write error, reported like any other, instead of ending the program on
// the spot.
void PreparaProceso();
