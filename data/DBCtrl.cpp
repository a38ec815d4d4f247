// The player database's operations: opening it, adding, reading, changing and removing players, and storing what a lock kept out.
#include "data/DBCtrl.h"
#include "data/DBStore.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Thread.h"

#include <algorithm>

namespace DBCtrl {

using namespace detail;

namespace {

const char* const kDataFolderName = "VYX";
const char* const kDatabaseFileName = "ZQ_Data.rbd";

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
    const OwnAction own;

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
        say({Failure::Kind::Location, 0, error}, Use::Show, Op::Read);

    openForUse(Use::Show);
}

std::string createNewDBFile()
{
    if (db().CreateDatabaseFile())
        return "";
    return std::string("Database Error") + plat::EndOfLine() + "There was an error when attempting to create the database";
}

bool isOpen() { return store.access == Access::Open; }

std::int32_t insertName(const std::string& name, const std::string& level, const std::string& game)
{
    const OwnAction own;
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
        const std::string id = std::to_string(newID);
        // Statistics left under a freed ID (by a database made elsewhere, or
        // an older version) belong to nobody: the new player starts fresh.
        return deleteRows(errors, "DELETE FROM theData WHERE PlID = ?", id)
            && addDataRow(errors, id, dataFields(Statistics{}));
    }, Use::Change);
    return outcome == Outcome::Made ? static_cast<std::int32_t>(newID) : kNotStored;
}

std::optional<bool> checkForDuplName(const std::string& name)
{
    const OwnAction own;
    plat::RecordSetPtr rs = readRows(Use::Change, "SELECT PlName FROM Names");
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

std::optional<StoredPlayer> readPlayer(const std::string& id, Use use)
{
    const OwnAction own;
    plat::RecordSetPtr player = readRows(use, "SELECT * FROM Names WHERE PlID= ?", {id});
    if (!player)
        return std::nullopt;
    StoredPlayer p;
    if (player->RecordCount() <= 0)
        return p;
    p.found = true;
    p.name = fieldText(*player, "PlName");
    p.level = numberField(*player, "PlLevel");
    p.game = numberField(*player, "PlGame");
    if (const KeptChoice* choice = keptChoiceOf(id, p.name)) {
        p.level = numberText(choice->level);
        p.game = numberText(choice->game);
    }
    return p;
}

std::optional<StoredStatistics> readStatistics(const std::string& id, const std::string& name, Use use)
{
    const OwnAction own;
    plat::RecordSetPtr data = readRows(use, "SELECT * FROM theData WHERE PlID= ?", {id});
    if (!data)
        return std::nullopt;
    StoredStatistics s;
    s.found = data->RecordCount() > 0;
    if (s.found)
        s.statistics = statisticsOf(*data);
    s.statistics = withKeptGames(id, name, s.statistics);
    return s;
}

void updateNames(const std::string& id, const std::string& name, const std::string& level, const std::string& game)
{
    const OwnAction own;
    const Outcome outcome = changeWhenReady([&](ChangeErrors& errors) {
        plat::RecordSetPtr rs = db().SQLSelect("SELECT * FROM Names WHERE PlID= ?", {id});
        if (!rs || rs->RecordCount() <= 0)
            return errors.stopWith(unableToUpdate());
        return writeRow(errors, *rs, {{"PlName", name}, {"PlLevel", level}, {"PlGame", game}});
    }, Use::Show);
    if (outcome != Outcome::Locked)
        return;
    // The player chose them: kept, the latest only, for the next write that gets through.
    std::erase_if(store.keptChoices, [&](const KeptChoice& c) { return c.playerID == id; });
    store.keptChoices.push_back({id, name, level, game});
}

bool updateData(const std::string& id, const std::string& total, const std::string& won,
                const std::string& tries, const std::string& time)
{
    const OwnAction own;
    return changeWhenReady([&](ChangeErrors& errors) {
        return storeDataRow(errors, id, [&](plat::RecordSet*) { return dataFields(total, won, tries, time); });
    }, Use::Change) == Outcome::Made;
}

bool deletePlayer(const std::string& id)
{
    const OwnAction own;
    return changeWhenReady([&](ChangeErrors& errors) {
        return deleteRows(errors, "DELETE FROM Names WHERE PLID = ?", id)
            && deleteRows(errors, "DELETE FROM theData WHERE PLID = ?", id);
    }, Use::Change, Constraint::Shown) == Outcome::Made;
}

void keepGame(const FinishedGame& game) { store.keptGames.push_back(game); }

std::optional<std::vector<std::pair<std::string, Statistics>>> storeKept(Use use)
{
    const OwnAction own;
    // Nobody's games can never be stored, not even once a lock has gone.
    if (std::erase_if(store.keptGames, [](const FinishedGame& g) { return g.playerID.empty(); }) > 0)
        say(unableToUpdate(), use, Op::Write);
    if (store.keptGames.empty() && store.keptChoices.empty())
        return std::vector<std::pair<std::string, Statistics>>{};
    Written written;
    if (changeWhenReady(nullptr, use, Constraint::Silent, Kept::Settled, &written) != Outcome::Made)
        return std::nullopt;
    return written.statistics;
}

std::optional<std::vector<std::string>> getAllNames()
{
    const OwnAction own;
    plat::RecordSetPtr rs = readRows(Use::Show, "SELECT PlName, PlID FROM Names");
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

