// The player record the game and player windows share as gCurPlayer.
#pragma once
#include "data/DBCtrl.h"

#include <cstdint>
#include <string>

// One player's record: name, default level and game type, and statistics.
// A player is its ID and its name together: another program may remove the
// player and give the ID to someone new, and once a change finds the player
// gone, the record is nobody's (no player selected). Every finished game is
// written back at once or, while another program's lock keeps it out, with
// the next write that gets through (a game's end, a choice of player, Add,
// Play, Clear Stats, the quit). What the record holds counts such games, and
// a level and game chosen with Play that a lock kept out, as the database will.
class myPlayer {
public:
    // Loads the player with that ID, whatever the name (the preferences
    // name the last player by ID alone); an empty or unknown ID gives the
    // empty record (no player selected). When the database cannot be read,
    // the empty record is marked unread, and a lock is said once while it lasts.
    explicit myPlayer(const std::string& id);
    // Loads the player of that ID and name (a row of the player list): one
    // whose ID now holds another name is gone, and gives the empty record.
    explicit myPlayer(const DBCtrl::PlayerKey& key);
    // The empty record, marked unread, of a start that could not read the database.
    static myPlayer unreadRecord();

    DBCtrl::PlayerKey key() const { return {playerID, playerName}; }

    // Records one finished game: won, the 1-based row it ended on, seconds
    // taken. The game is counted on the stored statistics, which another copy
    // of the program may have changed, and the record then holds them; a
    // game a lock kept out is counted in the record and kept to be stored.
    // A player found gone leaves the record nobody's.
    void hndlChgedData(bool won, std::int32_t tries, std::int32_t time);
    // Clears the player's statistics, stored and shown; what the database
    // made of it. A player found gone leaves the record nobody's.
    DBCtrl::Change reinitPlayerData();
    // Play's level and game, kept for the player and stored; what the
    // database made of it. A player found gone leaves the record nobody's.
    DBCtrl::Change storeChoice(std::int32_t level, std::int32_t game);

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
    void take(const std::optional<DBCtrl::StoredPlayer>& stored);
    void makeEmpty();
    // The player is gone: the record is nobody's.
    DBCtrl::Change settle(DBCtrl::Change change);
    DBCtrl::Statistics statistics() const;
    void takeStatistics(const DBCtrl::Statistics& s);
};
