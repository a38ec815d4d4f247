// The player database's operations: opening it, adding, reading, changing and removing players, and storing what a lock kept out.
#include "data/DBCtrl.h"
#include "data/DBStore.h"
#include "platform/Action.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Thread.h"

namespace DBCtrl {

using namespace detail;

namespace {

const char* const kDataFolderName = "VYX";
const char* const kDatabaseFileName = "ZQ_Data.rbd";

std::string createNewDBFile()
{
    if (db().CreateDatabaseFile())
        return "";
    return std::string("Database Error") + plat::EndOfLine() + "There was an error when attempting to create the database";
}

// The player of the row read (a query of Names), with what was kept of
// theirs counted in, and the statistics of their theData row.
std::optional<StoredPlayer> readPlayerFrom(plat::RecordSetPtr row)
{
    if (!row)
        return std::nullopt;
    StoredPlayer p;
    if (row->RecordCount() <= 0)
        return p;   // nobody stored under that key
    const PlayerKey key{fieldText(*row, "PlID"), fieldText(*row, "PlName")};
    const PlayerQuery q = dataRows(key);
    plat::RecordSetPtr data = readRows(Use::Play, q.sql, q.params);
    if (!data)
        return std::nullopt;
    p.key = key;
    p.level = numberField(*row, "PlLevel");
    p.game = numberField(*row, "PlGame");
    if (const KeptChanges::Choice* choice = store.kept.choiceOf(key)) {
        p.level = numberText(choice->level);
        p.game = numberText(choice->game);
    }
    if (data->RecordCount() > 0)
        p.statistics = statisticsOf(*data);
    p.statistics = store.kept.countedOn(key, p.statistics);
    return p;
}

// Whether a change finding its player gone says it was not made.
enum class IfGone { Said, Silent };

// What a change of one player's came to: the player gone is told apart from
// a change refused. Either way nothing is written.
Change changeOfPlayer(const PlayerKey& player, Constraint constraint, IfGone ifGone,
                      const std::function<bool(ChangeErrors&)>& steps)
{
    bool gone = false;
    const Outcome outcome = changeWhenReady([&](ChangeErrors& errors) {
        plat::RecordSetPtr row = selectPlayer(errors, player);
        if (!row)
            return false;
        gone = row->RecordCount() <= 0;
        if (gone && ifGone == IfGone::Said)
            errors.stopWith(unableToUpdate());
        return !gone && steps(errors);
    }, Use::Asked, constraint);
    if (outcome == Outcome::Made)
        return Change::Made;
    return gone ? Change::PlayerGone : Change::NotMade;
}

// Writes what is kept, a change of play just kept among it; what became of
// that player's changes, and what was written.
Change writeKept(const PlayerKey& player, Written& written)
{
    if (changeWhenReady(nullptr, Use::Play, Constraint::Silent, WithKept::Settle, &written) != Outcome::Made)
        return Change::NotMade;
    const bool gone = std::find(written.gone.begin(), written.gone.end(), player) != written.gone.end();
    return gone ? Change::PlayerGone : Change::Made;
}

} // namespace

Statistics withGame(Statistics s, const FinishedGame& game)
{
    // Counts stop at the largest value rather than turning negative.
    const auto plusOne = [](std::int32_t n) { return n == Limits::max() ? n : n + 1; };
    s.total = plusOne(s.total);
    if (game.won) {
        s.won = plusOne(s.won);
        if (game.tries < s.fewest)
            s.fewest = game.tries;
        // 0 is a new player's "no best time yet", so any real time beats it.
        if (s.bestTime == 0)
            s.bestTime = 5999;
        if (game.time < s.bestTime)
            s.bestTime = game.time;
    }
    return s;
}

void check4Database()
{
    store = Store{};
    const plat::Action own;

    plat::FolderItemPtr file;
    if (auto data = plat::SpecialFolder::SharedApplicationData())
        if (auto folder = data->Child(kDataFolderName))
            file = folder->Child(kDatabaseFileName);

    std::string error;
    if (file) {
        db().DatabaseFile = file;
        if (!file->Exists())
            error = createNewDBFile();
    } else {
        error = "Unable to access the data file.";
    }
    if (!error.empty())
        say({Failure::Kind::Location, 0, error}, Use::Play, Op::Read);

    openForUse(Use::Play);
}

bool isOpen() { return store.access == Access::Open; }

void whenReadable(std::function<void()> read) { store.whenReadable = std::move(read); }

std::int32_t insertName(const std::string& name, const std::string& level, const std::string& game)
{
    const plat::Action own;
    std::int64_t newID = 0;
    const Outcome outcome = changeWhenReady([&](ChangeErrors& errors) {
        if (!db().SQLSelect("SELECT MAX(PlID) FROM Names"))
            return errors.stopWith(beepError());
        if (!insertRow(errors, "Names", {{"PlName", name}, {"PlLevel", level}, {"PlGame", game}}))
            return false;
        newID = db().LastRowID();
        // An ID beyond 32 bits could wrap onto another player's ID (or onto -1).
        if (newID < 1 || newID > Limits::max())
            return errors.stopWith(beepError());
        // Statistics left under a freed ID (by a database made elsewhere, or
        // an older version) belong to nobody: the new player starts fresh.
        const PlayerKey player{std::to_string(newID), name};
        db().SQLExecute("DELETE FROM theData WHERE PlID = ?", {player.id});
        return errors.lastStatementSucceeded() && addDataRow(errors, player, dataFields(Statistics{}));
    }, Use::Asked);
    return outcome == Outcome::Made ? static_cast<std::int32_t>(newID) : kNotStored;
}

std::optional<bool> checkForDuplName(const std::string& name)
{
    const plat::Action own;
    plat::RecordSetPtr rs = readRows(Use::Asked, "SELECT PlName FROM Names");
    if (!rs)
        return std::nullopt;
    for (; !rs->EOF(); rs->MoveNext()) {
        if (fieldText(*rs, "PLName") == name)
            return true;
        plat::Thread::YieldToOthers();
    }
    return false;
}

std::int32_t hndlAddName(const std::string& name, const std::string& level, const std::string& game)
{
    const std::optional<bool> taken = checkForDuplName(name);
    if (!taken)
        return kNotStored;   // a name that could not be looked for is not added
    if (!*taken)
        return insertName(name, level, game);

    plat::MessageDialog d;
    d.Icon = plat::MessageDialog::IconQuestion;
    d.ActionButton.Caption = "Cancel";
    d.CancelButton.Visible = true;
    d.CancelButton.Caption = "Continue to Save";
    d.AlternateActionButton.Visible = false;
    d.Message = "The name " + name + " already exists. " + "It is advised that you change this name before continuing.";
    d.Explanation = "Click <Cancel> to go back and change the Name. ";
    // Only a press of "Continue to Save" stores a second row of that name:
    // a box dismissed (Escape, its close, the program's quit) is no answer.
    if (d.ShowModal() != &d.CancelButton || plat::Application::quitting())
        return kTurnedBack;
    return insertName(name, level, game);
}

std::optional<StoredPlayer> readPlayer(const PlayerKey& key)
{
    const plat::Action own;
    const PlayerQuery q = playerRow(key);
    return readPlayerFrom(readRows(Use::Play, q.sql, q.params));
}

std::optional<StoredPlayer> readPlayerWithID(const std::string& id)
{
    const plat::Action own;
    return readPlayerFrom(readRows(Use::Play, "SELECT * FROM Names WHERE PlID = ?", {id}));
}

Change updateNames(const PlayerKey& player, const std::string& level, const std::string& game)
{
    const plat::Action own;
    store.kept.keep(KeptChanges::Choice{player, level, game});
    Written written;
    return writeKept(player, written);
}

GameStored storeGame(const FinishedGame& game)
{
    const plat::Action own;
    // Nobody's game (no player chosen) can never be stored.
    if (game.player.id.empty()) {
        sayGamesLost();
        return {Change::PlayerGone, {}};
    }
    store.kept.keep(game);
    // Nobody waits on the game's end when the system ends the program: the
    // quit's own save stores it, with the longer wait for a lock.
    if (plat::Application::quittingUnattended())
        return {};
    Written written;
    GameStored result{writeKept(game.player, written), {}};
    for (const auto& [player, statistics] : written.statistics)
        if (player == game.player)
            result.statistics = statistics;
    return result;
}

Change updateData(const PlayerKey& player, const std::string& total, const std::string& won,
                  const std::string& tries, const std::string& time)
{
    const plat::Action own;
    return changeOfPlayer(player, Constraint::Silent, IfGone::Said, [&](ChangeErrors& errors) {
        return storeDataRow(errors, player, [&](plat::RecordSet*) { return dataFields(total, won, tries, time); });
    });
}

Change deletePlayer(const PlayerKey& player)
{
    const plat::Action own;
    // The player asked to be rid of is gone already: nothing to say.
    return changeOfPlayer(player, Constraint::Shown, IfGone::Silent,
                          [&](ChangeErrors& errors) { return deletePlayerRows(errors, player); });
}

void storeKept(Save when)
{
    const plat::Action own;
    if (store.kept.empty())
        return;
    const Use use = when == Save::Quit ? Use::Quit : Use::Quiet;
    const Outcome outcome = changeWhenReady(nullptr, use, Constraint::Silent, WithKept::Settle);
    // The last chance has gone: what was kept is lost, and a lost game said.
    if (when == Save::Quit && outcome != Outcome::Made && store.kept.dropAll() > 0)
        sayGamesLost();
}

std::optional<std::vector<std::string>> getAllNames()
{
    const plat::Action own;
    plat::RecordSetPtr rs = readRows(Use::Play, "SELECT PlName, PlID FROM Names");
    if (!rs)
        return std::nullopt;
    std::vector<std::string> names;
    for (; !rs->EOF(); rs->MoveNext()) {
        names.push_back(fieldText(*rs, "PlName") + "^" + fieldText(*rs, "PlID"));
        plat::Thread::YieldToOthers();
    }
    return names;
}

} // namespace DBCtrl
