// The count of handlers waiting on a dialog, and the work held until none is.
#include "platform/DialogWait.h"

#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace plat::detail {
namespace {

int gWaits = 0;

struct Held {
    QPointer<QObject> context;
    std::function<void()> work;
};

std::vector<Held>& held()
{
    static std::vector<Held> list;
    return list;
}

// Posted, so that the handler that waited returns before the work runs; if a
// new dialog is up by then, the work waits again.
void post(Held h)
{
    if (!h.context)
        return;
    QObject* context = h.context;
    QTimer::singleShot(0, context, [work = std::move(h.work), context]() mutable {
        whenNoDialogWaits(context, std::move(work));
    });
}

} // namespace

DialogWait::DialogWait() { ++gWaits; }

DialogWait::~DialogWait()
{
    if (--gWaits > 0)
        return;
    auto list = std::move(held());
    held().clear();
    for (auto& h : list)
        post(std::move(h));
}

bool dialogWaiting() { return gWaits > 0; }
int dialogWaits() { return gWaits; }

void whenNoDialogWaits(QObject* context, std::function<void()> work)
{
    if (gWaits > 0)
        held().push_back({context, std::move(work)});
    else if (context)
        work();
}

} // namespace plat::detail
