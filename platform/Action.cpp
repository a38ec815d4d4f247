// The actions of the player's: their waits for other programs' locks, the busy pointer, and what they say once over.
#include "platform/Action.h"
#include "platform/Application.h"
#include "platform/DialogWait.h"
#include "platform/Hooks.h"

#include <QCursor>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QThread>
#include <QTimer>

#include <exception>
#include <optional>
#include <vector>

namespace plat {
namespace {

// Briefly while the player waits on it; longer at quit, the last chance for
// what a lock kept out.
const int kActionWaitMs = 2000;
const int kQuitWaitMs = 10000;

LockBudget freshWait(int milliseconds)
{
    return {hooks::database.lockWait ? hooks::database.lockWait(milliseconds) : milliseconds, 0};
}

// An action under way: its wait, and how many handlers waited on a dialog
// as it began (an event delivered inside one of its boxes is another's).
struct Open {
    LockBudget wait;
    int dialogWaits = 0;
    const QWidget* popupBefore = nullptr;
    bool popupsWait = false;   // it went on with the wait of the list that is up
};

// The actions under way on the toolkit's thread, innermost last.
std::vector<Open>& actions()
{
    static std::vector<Open> open;
    return open;
}

// The wait of the action that popped up the list (or menu) that is up now.
struct PopupWait {
    QPointer<QWidget> popup;
    LockBudget wait;
};
std::optional<PopupWait>& popupWait()
{
    static std::optional<PopupWait> wait;
    return wait;
}

// Whether an event of the player's now goes on with the wait of the list
// that is up; else that wait is over.
bool inPoppedUpList()
{
    auto& dropped = popupWait();
    if (dropped && dropped->popup && dropped->popup == QApplication::activePopupWidget())
        return true;
    dropped.reset();
    return false;
}

// The one wait every statement shares from the quit on.
LockBudget& quitWait()
{
    static LockBudget wait;
    return wait;
}

std::vector<std::function<void()>>& pending()
{
    static std::vector<std::function<void()>> sayings;
    return sayings;
}

bool onToolkitThread()
{
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

Action::Action(Begin begin)
{
    if (!onToolkitThread())
        return;
    if (!actions().empty()) {
        const bool delivered = actions().back().dialogWaits == detail::dialogWaits();
        if (begin == Begin::Joining || delivered)
            return;
    }
    const bool inList = begin == Begin::Fresh && inPoppedUpList();
    const LockBudget wait = inList ? popupWait()->wait : freshWait(kActionWaitMs);
    actions().push_back({wait, detail::dialogWaits(), QApplication::activePopupWidget(), inList});
    owns_ = true;
}

Action::~Action()
{
    if (!owns_)
        return;
    const Open ended = actions().back();
    actions().pop_back();
    // A list it popped up goes on with its wait: dropping the player list
    // down read the players, and the choice reads the one chosen.
    QWidget* const popup = QApplication::activePopupWidget();
    if (popup && (popup != ended.popupBefore || ended.popupsWait))
        popupWait() = PopupWait{popup, ended.wait};
    // Unwinding, a box would show in the middle of whatever failed; what
    // waits is said by the next action instead.
    if (std::uncaught_exceptions() > 0)
        return;
    try {
        sayPending();
    } catch (...) {
        // A message that could not be shown is no reason to end the program.
    }
}

void Action::sayLater(std::function<void()> say)
{
    pending().push_back(std::move(say));
    if (actions().empty())
        sayPending();
}

void Action::sayPending()
{
    // Each box serves events, and one may add more to say: taken one at a
    // time, in order, none is said twice. A box says what waits before it
    // shows; one of these boxes leaves that to this loop.
    static bool saying = false;
    if (saying)
        return;
    struct Saying {
        Saying() { saying = true; }
        ~Saying() { saying = false; }
    } const scope;
    while (!pending().empty()) {
        std::function<void()> say = std::move(pending().front());
        pending().erase(pending().begin());
        say();
    }
}

namespace detail {

LockBudget* actionLockWait()
{
    if (!onToolkitThread() || actions().empty())
        return nullptr;
    return Application::quitting() ? &quitWait() : &actions().back().wait;
}

void beginQuitWait() { quitWait() = freshWait(kQuitWaitMs); }

void endQuitWait() { quitWait() = LockBudget{0, 0}; }

void busyUntilIdle()
{
    static bool shown = false;
    if (shown || !onToolkitThread() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    shown = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Back to the usual pointer as soon as the program serves events again:
    // once the action is over, or as its message comes up.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        QGuiApplication::restoreOverrideCursor();
        shown = false;
    });
}

} // namespace detail
} // namespace plat
