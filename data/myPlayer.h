// The player record the game and player windows share as gCurPlayer.
#pragma once
#include "data/DBCtrl.h"

#include <cstdint>
#include <string>

// One player's record: name, default level and game type, and statistics.
// Loaded from the player database; every finished game is written back at
// once, or, while another program's lock keeps it out, with the next write
// that gets through (a game's end, a choice of player, Add, Play, Clear
// Stats, the quit). What the record holds counts such games, and a level and
// game chosen with Play that a lock kept out, as the database will.
class myPlayer {
public:
    // Loads the player with that ID; an empty or unknown ID gives the empty
    // record (no player selected). When the database cannot be read, the
    // empty record is marked unread, and a lock is said once while it lasts.
    explicit myPlayer(const std::string& id);
    // The empty record, marked unread, of a start that could not read the database.
    static myPlayer unreadRecord();

    // Reads the four statistics of the player's theData row, with the
    // player's kept games counted on them; a player without a row has a new
    // player's. False, nothing changed, when the database could not be read.
    bool loadData(const std::string& id);

    // Records one finished game: won, the 1-based row it ended on, seconds
    // taken. The game is counted on the stored statistics, which another copy
    // of the program may have changed, and the record then holds them; a
    // game a lock kept out is counted in the record and kept to be stored.
    // Nobody's game, or a removed player's, counts in the record only.
    void hndlChgedData(bool won, std::int32_t tries, std::int32_t time);
    // Clears the statistics and writes them for id; false, the figures
    // unchanged, when they could not be written (the reason shown).
    bool reinitPlayerData(const std::string& id);

    std::string playerID;
    std::string playerName;   // empty: no player selected
    std::int32_t playerLevel = 0;
    std::int32_t playerGame = 0;
    std::int32_t gameTotal = 0;
    std::int32_t gameWon = 0;
    std::int32_t gameFewest = 0;     // 10 until a win
    std::int32_t gameBestTime = 0;   // seconds; 0 or 5999 until a win
    // The database could not say who this is: nobody is loaded, and this
    // record never replaces the stored last player.
    bool unread = false;

private:
    myPlayer() = default;
    void makeEmpty();
    DBCtrl::Statistics statistics() const;
    void takeStatistics(const DBCtrl::Statistics& s);
};
