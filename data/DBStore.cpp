// The player database's state, what is said of a failure, and a change as one transaction.
#include "data/DBStore.h"
#include "platform/Action.h"
#include "platform/Dialogs.h"
#include "platform/System.h"
#include "ui/globals.h"

namespace DBCtrl::detail {

Store store;

namespace {

const char* const kLocationDetail = "Data location may not be available.";
// The engine's code for a constraint violation, such as a taken unique name.
const int kConstraint = 19;

// The one place that decides whether a failure is said, from the kind of use
// that met it: a quiet use says nothing of a lock; a database closed for the
// run is said only to a player who asked for a change (the start said why);
// another program's lock is said once while it lasts, unless the player
// asked for what it stopped; what the quit could not store is said by the
// quit itself, as lost; anything else is said.
bool toBeSaid(const Failure& f, Use use, Op op)
{
    if (use == Use::Quit)
        return false;
    if (f.kind == Failure::Kind::Shut)
        return use == Use::Asked;
    if (!f.locked)
        return use != Use::Quiet;
    if (use == Use::Quiet)
        return false;
    const bool said = op == Op::Read ? store.lockSaid.forReads : store.lockSaid.forWrites;
    if (use == Use::Play && said)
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

bool ChangeErrors::lastStatementSucceeded() { return !db().Error() || stopWith(databaseError()); }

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
            plat::Action::sayLater([text = databaseErrorText(f.code, f.text)] { plat::MsgBox(text); });
        break;
    case Failure::Kind::Message:
    case Failure::Kind::Shut:
        plat::Action::sayLater([text = f.text] { plat::MsgBox(text); });
        break;
    case Failure::Kind::Location:
        plat::Action::sayLater([text = f.text] { gShowMsg(true, text, kLocationDetail); });
        break;
    case Failure::Kind::Beep:
        plat::Action::sayLater([] { plat::Beep(); });
        break;
    }
}

void sayGamesLost()
{
    plat::Action::sayLater([text = unableToUpdate().text] { plat::MsgBox(text); });
}

void readFailed(Use use) { say(databaseError(), use, Op::Read); }

void gotThrough(Op op)
{
    store.lockSaid.forReads = false;
    if (op == Op::Write)
        store.lockSaid.forWrites = false;
}

// Runs the steps of a change as one transaction that holds the write lock
// from its start, so what they read is what they change, and a crash or a
// failed step leaves none of it behind. The changes a lock kept out go
// first, in the same transaction, and are forgotten only once committed.
Outcome change(const std::function<bool(ChangeErrors&)>& steps, Use use, Constraint constraint, WithKept kept,
               Written* result)
{
    ChangeErrors errors;
    Written written;
    if (beginChange(errors) && (kept == WithKept::Leave || store.kept.write(errors, written))
        && (!steps || steps(errors))) {
        db().Commit();
        if (errors.lastStatementSucceeded()) {
            gotThrough(Op::Write);
            if (kept != WithKept::Leave && store.kept.forget(written, kept) > 0)
                sayGamesLost();
            if (result)
                *result = written;
            return Outcome::Made;
        }
    }
    undoChange(errors);
    errors.say(constraint, use);
    return errors.stoppedByLock() ? Outcome::Locked : Outcome::Failed;
}

} // namespace DBCtrl::detail
