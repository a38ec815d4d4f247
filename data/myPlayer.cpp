#include "data/myPlayer.h"
#include "data/DBCtrl.h"

#include <algorithm>
#include <limits>

namespace {

using Limits = std::numeric_limits<std::int32_t>;

// A stored number as a 32-bit value; text that is no number reads as 0, and a
// number too large for 32 bits is held at the nearest limit instead of wrapping.
std::int32_t fieldInt(plat::RecordSet& rs, const char* name)
{
    const plat::DatabaseField* field = rs.Field(name);
    if (!field)
        return 0;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(field->IntegerValue(), Limits::min(), Limits::max()));
}

// Counts stop at the largest value rather than turning negative.
std::int32_t plusOne(std::int32_t n) { return n == Limits::max() ? n : n + 1; }

} // namespace

myPlayer::myPlayer(const std::string& id)
{
    plat::RecordSetPtr rs = DBCtrl::ZQData->SQLSelect("SELECT * FROM Names WHERE PlID= ?", {id});
    if (rs && rs->RecordCount() > 0) {
        const plat::DatabaseField* name = rs->Field("PlName");
        playerName = name ? name->StringValue() : std::string();
        playerLevel = fieldInt(*rs, "PlLevel");
        // A level the menu does not offer (from a database made elsewhere)
        // would be written back by Play for ever: read it as a new player's.
        if (playerLevel < 1 || playerLevel > 3)
            playerLevel = 1;
        playerGame = fieldInt(*rs, "PlGame");
        playerID = id;
        // A new player's statistics, kept when the statistics row is missing;
        // the next game end then stores them in a new row.
        gameTotal = 0;
        gameWon = 0;
        gameFewest = 10;
        gameBestTime = 0;
        loadData(id);
    } else {
        playerName.clear();
        playerLevel = 1;
        playerGame = 0;
        gameTotal = 0;
        gameWon = 0;
        gameFewest = 10;
        gameBestTime = 5999;
    }
}

void myPlayer::loadData(const std::string& id)
{
    plat::RecordSetPtr rs = DBCtrl::ZQData->SQLSelect("SELECT * FROM theData WHERE PlID= ?", {id});
    if (!rs || rs->RecordCount() <= 0)
        return;
    gameTotal = fieldInt(*rs, "GamesTot");
    gameWon = fieldInt(*rs, "GamesWon");
    gameFewest = fieldInt(*rs, "BestTries");
    gameBestTime = fieldInt(*rs, "BestTime");
}

void myPlayer::hndlChgedData(bool won, std::int32_t tries, std::int32_t time)
{
    gameTotal = plusOne(gameTotal);
    if (won) {
        gameWon = plusOne(gameWon);
        if (tries < gameFewest)
            gameFewest = tries;
        // 0 is a new player's "no best time yet", so any real time beats it.
        if (gameBestTime == 0)
            gameBestTime = 5999;
        if (time < gameBestTime)
            gameBestTime = time;
    }
    saveData();
}

void myPlayer::reinitPlayerData(const std::string& id)
{
    gameTotal = 0;
    gameWon = 0;
    gameFewest = 10;
    gameBestTime = 5999;
    DBCtrl::updateData(id, std::to_string(gameTotal), std::to_string(gameWon), std::to_string(gameFewest),
                       std::to_string(gameBestTime));
}

void myPlayer::saveData()
{
    DBCtrl::updateData(playerID, std::to_string(gameTotal), std::to_string(gameWon), std::to_string(gameFewest),
                       std::to_string(gameBestTime));
}
