// The player database's state, its actions' waits for a lock, what is said of a failure, and a change as one transaction.
#include "data/DBStore.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/System.h"
#include "ui/globals.h"

#include <algorithm>

namespace DBCtrl::detail {

Store store;

namespace {

const char* const kLocationDetail = "Data location may not be available.";
// The engine's code for a constraint violation, such as a taken unique name.
const int kConstraint = 19;
// How long an action waits for another program's lock: briefly while the
// player waits on it, longer at quit, the last chance for what was kept.
const int kLockWaitMs = 2000;
const int kQuitLockWaitMs = 10000;

// The wait of the actions under way, and how many there are.
int actionWaitMs = 0;
int actionsUnderWay = 0;

int lockWaitMs() { return plat::Application::quitting() ? kQuitLockWaitMs : kLockWaitMs; }

// The one place that decides whether a failure is said, from the kind of use
// that met it: a retry says nothing; a database closed for the run is said
// only to a player who asked for a change (the start said why); another
// program's lock is said once while it lasts, unless the player asked for
// what it stopped; anything else is said.
bool toBeSaid(const Failure& f, Use use, Op op)
{
    if (use == Use::Retry)
        return false;
    if (f.kind == Failure::Kind::Shut)
        return use == Use::Change;
    if (!f.locked)
        return true;
    const bool said = op == Op::Read ? store.lockSaid.forReads : store.lockSaid.forWrites;
    if (use == Use::Show && said)
        return false;
    store.lockSaid = {true, true};
    return true;
}

// Ends the open transaction, if any, keeping none of it; records what went wrong.
void undoChange(ChangeErrors& errors)
{
    if (!db().InTransaction())
        return;   // none begun, or the engine ended it on the error
    db().Rollback();
    errors.lastStatementSucceeded();
    // Left open, the transaction would hold the file's write lock and make
    // every later change fail; a closed connection keeps none of it.
    if (db().InTransaction() && !db().Connect())
        errors.stopWith(databaseError());
}

// Takes the file's write lock for a change, waiting while another program
// holds it; false when it could not (the error recorded). A database not
// connected has no lock to take: the change's first statement then fails
// and says why.
bool beginChange(ChangeErrors& errors)
{
    if (!db().isConnected())
        return true;
    db().SQLExecute("BEGIN IMMEDIATE");
    return errors.lastStatementSucceeded();
}

} // namespace

bool actionUnderWay() { return actionsUnderWay > 0; }

std::string databaseErrorText(int code, const std::string& text)
{
    return "Database Error: " + std::to_string(code) + plat::EndOfLine() + plat::EndOfLine() + text;
}

std::string fieldText(plat::RecordSet& rs, const char* name)
{
    const plat::DatabaseField* field = rs.Field(name);
    return field ? field->StringValue() : std::string();
}

Failure databaseError()
{
    return {Failure::Kind::Database, db().ErrorCode(), db().ErrorMessage(), db().Locked()};
}

Failure unableToUpdate() { return {Failure::Kind::Message, 0, "Unable to update record"}; }

Failure beepError() { return {Failure::Kind::Beep, 0, {}}; }

void say(const Failure& f, Use use, Op op, Constraint constraint)
{
    if (!toBeSaid(f, use, op))
        return;
    switch (f.kind) {
    case Failure::Kind::Database:
        if (f.code != kConstraint || constraint == Constraint::Shown)
            plat::MsgBox(databaseErrorText(f.code, f.text));
        break;
    case Failure::Kind::Message:
    case Failure::Kind::Shut:
        plat::MsgBox(f.text);
        break;
    case Failure::Kind::Location:
        gShowMsg(true, f.text, kLocationDetail);
        break;
    case Failure::Kind::Beep:
        plat::Beep();
        break;
    }
}

void readFailed(Use use) { say(databaseError(), use, Op::Read); }

void gotThrough(Op op)
{
    store.lockSaid.forReads = false;
    if (op == Op::Write)
        store.lockSaid.forWrites = false;
}

namespace {

// Forgets what a change wrote of the kept changes, and what it found can
// never be written unless that is to stay for the saves that say it.
void forgetKept(const Written& written, Kept kept)
{
    if (kept == Kept::Left)
        return;
    const auto stays = [&](const std::string& id, const std::string& name) {
        return kept == Kept::Written
            && std::find(written.gone.begin(), written.gone.end(), std::pair(id, name)) != written.gone.end();
    };
    std::erase_if(store.keptGames, [&](const FinishedGame& g) { return !stays(g.playerID, g.playerName); });
    std::erase_if(store.keptChoices, [&](const KeptChoice& c) { return !stays(c.playerID, c.playerName); });
}

} // namespace

// Runs the steps of a change as one transaction that holds the write lock
// from its start, so what they read is what they change, and a crash or a
// failed step leaves none of it behind. The changes a lock kept out go
// first, in the same transaction. However it ends, its failures are said
// only once the transaction is over and what it settled is settled.
Outcome change(const std::function<bool(ChangeErrors&)>& steps, Use use, Constraint constraint, Kept kept,
               Written* result)
{
    ChangeErrors errors;
    Written written;
    if (beginChange(errors) && (kept == Kept::Left || writeKept(errors, written)) && (!steps || steps(errors))) {
        db().Commit();
        if (errors.lastStatementSucceeded()) {
            gotThrough(Op::Write);
            forgetKept(written, kept);
            if (result)
                *result = written;
            if (kept == Kept::Settled && !written.gone.empty())
                say(unableToUpdate(), use, Op::Write);
            return Outcome::Made;
        }
    }
    undoChange(errors);
    errors.say(constraint, use);
    return errors.stoppedByLock() ? Outcome::Locked : Outcome::Failed;
}

} // namespace DBCtrl::detail

namespace DBCtrl {

using namespace detail;

Action::Action()
    : enclosingWaitMs_(actionWaitMs)
    , enclosingLockWaitMs_(db().lockWait().milliseconds)
    , enclosingWaitedMs_(db().lockWait().waitedMs)
{
    ++actionsUnderWay;
    const int wait = lockWaitMs();
    // Inside an action of the same wait, this is part of it; the quit, begun
    // inside a box of an action of play, has its own longer wait.
    joined_ = actionsUnderWay > 1 && enclosingWaitMs_ == wait;
    if (!joined_) {
        actionWaitMs = wait;
        db().setLockWait(wait);
    }
}

Action::~Action()
{
    --actionsUnderWay;
    if (!joined_) {
        actionWaitMs = enclosingWaitMs_;
        db().setLockWait(plat::SQLiteDatabase::LockWait{enclosingLockWaitMs_, enclosingWaitedMs_});
    }
}

} // namespace DBCtrl
