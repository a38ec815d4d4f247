// Work held back while a handler waits on a dialog's nested event loop.
#pragma once
#include <functional>

class QObject;

// Internal to the platform: which handlers are waiting on a dialog. A
// dialog's nested event loop serves timers too; work that must not
// interleave with the waiting handler is held until every such wait is over.
namespace plat::detail {

// Lives for as long as a handler waits on a dialog's nested loop.
class DialogWait {
public:
    DialogWait();
    ~DialogWait();
    DialogWait(const DialogWait&) = delete;
    DialogWait& operator=(const DialogWait&) = delete;
};

// True while some handler waits on a dialog.
bool dialogWaiting();
// How many handlers wait on a dialog, one inside another's.
int dialogWaits();

// Runs work at once when no handler waits on a dialog; else from the event
// loop once the last wait has ended and its handler has returned. Dropped
// when context is destroyed first.
void whenNoDialogWaits(QObject* context, std::function<void()> work);

} // namespace plat::detail
