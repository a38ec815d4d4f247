// The player record: loading a player and counting finished games on the stored statistics.
#include "data/myPlayer.h"
#include "platform/Application.h"

#include <optional>

namespace {

using DBCtrl::Statistics;

// No player's, or cleared, statistics: no best time yet is 5999.
const Statistics kCleared{0, 0, 10, 5999};

} // namespace

myPlayer::myPlayer(const std::string& id)
{
    // Nobody chosen: nothing to ask the database, which may be locked or damaged.
    if (id.empty()) {
        makeEmpty();
        return;
    }
    // Its two reads wait once for a lock between them.
    const DBCtrl::Action action;
    const std::optional<DBCtrl::StoredPlayer> stored = DBCtrl::readPlayer(id, DBCtrl::Use::Show);
    if (!stored) {
        makeEmpty();
        unread = true;
        return;
    }
    if (!stored->found) {
        makeEmpty();
        return;
    }
    playerName = stored->name;
    playerLevel = stored->level;
    // A level the menu does not offer (from a database made elsewhere)
    // would be written back by Play for ever: read it as a new player's.
    if (playerLevel < 1 || playerLevel > 3)
        playerLevel = 1;
    playerGame = stored->game;
    playerID = id;
    if (!loadData(id)) {
        makeEmpty();
        unread = true;
    }
}

// A player whose statistics row is missing has a new player's; the next
// game's end then counts on a new row.
bool myPlayer::loadData(const std::string& id)
{
    const std::optional<DBCtrl::StoredStatistics> stored = DBCtrl::readStatistics(id, playerName, DBCtrl::Use::Show);
    if (!stored)
        return false;
    takeStatistics(stored->statistics);
    return true;
}

myPlayer myPlayer::unreadRecord()
{
    myPlayer p;
    p.makeEmpty();
    p.unread = true;
    return p;
}

void myPlayer::makeEmpty()
{
    playerID.clear();
    playerName.clear();
    playerLevel = 1;
    playerGame = 0;
    takeStatistics(kCleared);
}

void myPlayer::hndlChgedData(bool won, std::int32_t tries, std::int32_t time)
{
    const DBCtrl::FinishedGame game{playerID, playerName, won, tries, time};
    DBCtrl::keepGame(game);
    // Nobody waits on the game's end when the system ends the program: the
    // quit's own save stores it, with the longer wait for a lock.
    const DBCtrl::Action action;
    const auto stored = plat::Application::quittingUnattended() ? std::nullopt
                                                                : DBCtrl::storeKept(DBCtrl::Use::Show);
    if (stored) {
        for (const auto& [id, statistics] : *stored)
            if (id == playerID)
                return takeStatistics(statistics);
    }
    // Kept in this record only: not stored yet, or (nobody's, or a player
    // removed meanwhile) never to be.
    takeStatistics(DBCtrl::withGame(statistics(), game));
}

bool myPlayer::reinitPlayerData(const std::string& id)
{
    if (!DBCtrl::updateData(id, std::to_string(kCleared.total), std::to_string(kCleared.won),
                            std::to_string(kCleared.fewest), std::to_string(kCleared.bestTime)))
        return false;
    takeStatistics(kCleared);
    return true;
}

Statistics myPlayer::statistics() const { return {gameTotal, gameWon, gameFewest, gameBestTime}; }

void myPlayer::takeStatistics(const Statistics& s)
{
    gameTotal = s.total;
    gameWon = s.won;
    gameFewest = s.fewest;
    gameBestTime = s.bestTime;
}
