// The player record: loading a player and counting finished games on the stored statistics.
#include "data/myPlayer.h"

#include <optional>

namespace {

using DBCtrl::Change;
using DBCtrl::Statistics;

// No player's, or cleared, statistics: no best time yet is 5999.
const Statistics kCleared{0, 0, 10, 5999};

} // namespace

myPlayer::myPlayer(const std::string& id)
{
    // Nobody chosen: nothing to ask the database, which may be locked or damaged.
    if (id.empty())
        makeEmpty();
    else
        take(DBCtrl::readPlayerWithID(id));
}

myPlayer::myPlayer(const DBCtrl::PlayerKey& key)
{
    if (key.id.empty())
        makeEmpty();
    else
        take(DBCtrl::readPlayer(key));
}

void myPlayer::take(const std::optional<DBCtrl::StoredPlayer>& stored)
{
    makeEmpty();
    if (!stored) {
        unread = true;
        return;
    }
    if (stored->key.id.empty())
        return;   // nobody stored under that key
    playerID = stored->key.id;
    playerName = stored->key.name;
    playerLevel = stored->level;
    // A level the menu does not offer (from a database made elsewhere)
    // would be written back by Play for ever: read it as a new player's.
    if (playerLevel < 1 || playerLevel > 3)
        playerLevel = 1;
    playerGame = stored->game;
    takeStatistics(stored->statistics);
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
    unread = false;
    takeStatistics(kCleared);
}

Change myPlayer::settle(Change change)
{
    if (change == Change::PlayerGone)
        makeEmpty();
    return change;
}

void myPlayer::hndlChgedData(bool won, std::int32_t tries, std::int32_t time)
{
    const DBCtrl::FinishedGame game{key(), won, tries, time};
    const DBCtrl::GameStored stored = DBCtrl::storeGame(game);
    if (stored.change == Change::Made)
        return takeStatistics(stored.statistics);
    // Kept to be stored, or nobody's: counted in this record only. A player
    // found gone has no figures to count it on.
    if (stored.change == Change::PlayerGone && !playerID.empty())
        return makeEmpty();
    takeStatistics(DBCtrl::withGame(statistics(), game));
}

Change myPlayer::reinitPlayerData()
{
    const Change change = DBCtrl::updateData(key(), std::to_string(kCleared.total), std::to_string(kCleared.won),
                                             std::to_string(kCleared.fewest), std::to_string(kCleared.bestTime));
    if (change == Change::Made)
        takeStatistics(kCleared);
    return settle(change);
}

Change myPlayer::storeChoice(std::int32_t level, std::int32_t game)
{
    playerLevel = level;
    playerGame = game;
    return settle(DBCtrl::updateNames(key(), std::to_string(level), std::to_string(game)));
}

Statistics myPlayer::statistics() const { return {gameTotal, gameWon, gameFewest, gameBestTime}; }

void myPlayer::takeStatistics(const Statistics& s)
{
    gameTotal = s.total;
    gameWon = s.won;
    gameFewest = s.fewest;
    gameBestTime = s.bestTime;
}
