#pragma once

#include "store/TextFile.h"

#include <QString>

// Makes one step of every write to files whose path ends in `pathEnd` fail with `reason`, as the
// system would, for as long as it lives. Writes to other files go through.
class WriteFault {
public:
    WriteFault(store::WriteStep step, const QString& reason, const QString& pathEnd = QString()) {
        store::setWriteFaultHook(
            [=, this](const QString& path, store::WriteStep at) -> std::optional<QString> {
                if (at != step || !path.endsWith(pathEnd))
                    return std::nullopt;
                ++hits;
                return reason;
            });
    }
    ~WriteFault() { store::setWriteFaultHook({}); }
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

    int hits = 0; // writes made to fail
};
