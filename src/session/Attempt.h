#pragma once

#include "session/Outcome.h"
#include "store/FileError.h"

namespace session {

// Runs a step of a flow; a text file that cannot be read or written becomes a failed outcome.
template <typename Step> Outcome attempt(Step&& step) {
    try {
        step();
        return Outcome::done();
    } catch (const store::FileError& error) {
        return Outcome::fileError(error);
    }
}

} // namespace session
