// The player record: loading a player and counting finished games on the stored statistics.
#include "data/myPlayer.h"
#include "data/DBCtrl.h"

#include <limits>
#include <optional>

namespace {

using DBCtrl::numberField;
using DBCtrl::Statistics;

// No player's, or cleared, statistics: no best time yet is 5999.
const Statistics kCleared{0, 0, 10, 5999};

// Counts stop at the largest value rather than turning negative.
std::int32_t plusOne(std::int32_t n) { return n == std::numeric_limits<std::int32_t>::max() ? n : n + 1; }

// The statistics with one more finished game.
Statistics withGame(Statistics s, bool won, std::int32_t tries, std::int32_t time)
{
    s.total = plusOne(s.total);
    if (won) {
        s.won = plusOne(s.won);
        if (tries < s.fewest)
            s.fewest = tries;
        // 0 is a new player's "no best time yet", so any real time beats it.
        if (s.bestTime == 0)
            s.bestTime = 5999;
        if (time < s.bestTime)
            s.bestTime = time;
    }
    return s;
}

} // namespace

myPlayer::myPlayer(const std::string& id)
{
    plat::RecordSetPtr rs = DBCtrl::ZQData->SQLSelect("SELECT * FROM Names WHERE PlID= ?", {id});
    if (rs && rs->RecordCount() > 0) {
        const plat::DatabaseField* name = rs->Field("PlName");
        playerName = name ? name->StringValue() : std::string();
        playerLevel = numberField(*rs, "PlLevel");
        // A level the menu does not offer (from a database made elsewhere)
        // would be written back by Play for ever: read it as a new player's.
        if (playerLevel < 1 || playerLevel > 3)
            playerLevel = 1;
        playerGame = numberField(*rs, "PlGame");
        playerID = id;
        // A new player's statistics, kept when the statistics row is missing;
        // the next game end then counts on a new row.
        takeStatistics(Statistics{});
        loadData(id);
    } else {
        playerName.clear();
        playerLevel = 1;
        playerGame = 0;
        takeStatistics(kCleared);
    }
}

void myPlayer::loadData(const std::string& id)
{
    plat::RecordSetPtr rs = DBCtrl::ZQData->SQLSelect("SELECT * FROM theData WHERE PlID= ?", {id});
    if (!rs || rs->RecordCount() <= 0)
        return;
    takeStatistics(DBCtrl::statisticsOf(*rs));
}

void myPlayer::hndlChgedData(bool won, std::int32_t tries, std::int32_t time)
{
    unstored_.push_back({won, tries, time});
    const std::optional<Statistics> stored = DBCtrl::changeData(playerID, [this](Statistics s) {
        for (const FinishedGame& game : unstored_)
            s = withGame(s, game.won, game.tries, game.time);
        return s;
    });
    if (stored) {
        unstored_.clear();
        takeStatistics(*stored);
    } else {
        takeStatistics(withGame(statistics(), won, tries, time));
    }
}

void myPlayer::reinitPlayerData(const std::string& id)
{
    unstored_.clear();
    takeStatistics(kCleared);
    DBCtrl::updateData(id, std::to_string(gameTotal), std::to_string(gameWon), std::to_string(gameFewest),
                       std::to_string(gameBestTime));
}

Statistics myPlayer::statistics() const { return {gameTotal, gameWon, gameFewest, gameBestTime}; }

void myPlayer::takeStatistics(const Statistics& s)
{
    gameTotal = s.total;
    gameWon = s.won;
    gameFewest = s.fewest;
    gameBestTime = s.bestTime;
}
