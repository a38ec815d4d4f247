// The player record the game and player windows share as gCurPlayer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace DBCtrl {
struct Statistics;
}

// One player's record: name, default level and game type, and statistics.
// Loaded from the player database; every recorded game is written back at once.
class myPlayer {
public:
    // Loads the player with that ID; an empty or unknown ID gives the empty
    // record (no player selected).
    explicit myPlayer(const std::string& id);

    // Reads the four statistics of the player's theData row; keeps them when
    // there is no row.
    void loadData(const std::string& id);
    // Records one finished game: won, the 1-based row it ended on, seconds
    // taken. The game is counted on the stored statistics, which another copy
    // of the program may have changed, and the record then holds them.
    void hndlChgedData(bool won, std::int32_t tries, std::int32_t time);
    // Clears the statistics and writes them for id.
    void reinitPlayerData(const std::string& id);

    std::string playerID;
    std::string playerName;   // empty: no player selected
    std::int32_t playerLevel = 0;
    std::int32_t playerGame = 0;
    std::int32_t gameTotal = 0;
    std::int32_t gameWon = 0;
    std::int32_t gameFewest = 0;     // 10 until a win
    std::int32_t gameBestTime = 0;   // seconds; 0 or 5999 until a win

private:
    struct FinishedGame {
        bool won;
        std::int32_t tries;
        std::int32_t time;
    };
    DBCtrl::Statistics statistics() const;
    void takeStatistics(const DBCtrl::Statistics& s);

    // Games that could not be stored (the file locked for too long, say):
    // counted, besides in this record, with the next game that is stored.
    std::vector<FinishedGame> unstored_;
};
