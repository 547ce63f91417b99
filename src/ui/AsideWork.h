#pragma once

#include <QString>

#include <functional>

class QTextDocument;

// What the window waits for without freezing: the save of a long text. While it runs, the window's
// event loop turns (it paints, its timers fire); the user's keys and clicks wait in the queue and are
// handled once it is over, so no handler runs in the middle of a save and nothing typed is lost.
namespace aside {

// Runs `work` on a thread of its own and returns once it is done, throwing what it threw.
void run(const std::function<void()>& work);

// The document's text as the editor gives it back (blocks joined by "\n"), read a few milliseconds at
// a time between turns of the event loop. A change to the document meanwhile starts the reading again.
QString capture(const QTextDocument& document);

// Documents of at least this many characters are read with capture().
constexpr int kCaptureFrom = 1 << 22;

} // namespace aside
