#include "ui/TrimWorkingSet.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void TrimWorkingSet() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
