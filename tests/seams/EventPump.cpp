// Serving events as the program's own loop serves them. Each pump is an
// event loop of its own, run one level below its caller, so the toolkit's
// rules for deferred deletes hold as in the program: what was closed before
// the pump (or posted outside any loop) goes at its first turn, and a window
// closed under a handler still on the stack lives until that handler returns.
#include "seams/TestSeams.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <optional>

namespace plat::testing {
namespace {

// Counts the events the application delivers, but for those of one object.
class EventCounter : public QObject {
public:
    explicit EventCounter(const QObject* ignored) : ignored_(ignored)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    unsigned long count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent*) override
    {
        if (watched != ignored_)
            ++count_;
        return false;
    }

private:
    const QObject* ignored_;
    unsigned long count_ = 0;
};

// Runs an event loop until done(idle) holds, asked every tickMs; idle tells
// whether the loop served nothing else since it was last asked.
void serve(const std::function<bool(bool idle)>& done, int tickMs)
{
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    EventCounter counter(&tick);
    std::optional<unsigned long> seen;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const bool idle = seen == counter.count();
        seen = counter.count();
        if (done(idle))
            loop.quit();
    });
    tick.start(tickMs);
    loop.exec();
}

// How long processEvents() goes on while events keep coming.
constexpr int kDrainLimitMs = 10;

} // namespace

void processEvents(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    if (milliseconds > 0)
        serve([&](bool) { return clock.elapsed() >= milliseconds; }, 1);
    else
        serve([&](bool idle) { return idle || clock.elapsed() >= kDrainLimitMs; }, 0);
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    if (pred())
        return true;
    QElapsedTimer clock;
    clock.start();
    serve([&](bool) { return pred() || clock.elapsed() > timeoutMs; }, 1);
    return pred();
}

} // namespace plat::testing
