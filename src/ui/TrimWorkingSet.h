#pragma once

// Gives the memory the process no longer uses back to the system (after start-up, a forum change, the
// colour chooser). Does nothing where the C library offers no such call.
void TrimWorkingSet();
