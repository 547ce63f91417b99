#pragma once

// Gives the memory the process no longer uses back to the system (after start-up, a forum change, the
// colour chooser): malloc_trim with glibc, the working-set trim on Windows, nothing elsewhere.
void TrimWorkingSet();
