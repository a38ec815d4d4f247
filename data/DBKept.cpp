// The changes of play the player database has not yet taken: kept, counted in what is read, written, and forgotten.
#include "data/DBStore.h"

namespace DBCtrl::detail {

void KeptChanges::keep(const Choice& choice)
{
    std::erase_if(choices_, [&](const Choice& c) { return c.player == choice.player; });
    choices_.push_back(choice);
}

Statistics KeptChanges::countedOn(const PlayerKey& player, Statistics s) const
{
    for (const FinishedGame& game : games_)
        if (game.player == player)
            s = withGame(s, game);
    return s;
}

const KeptChanges::Choice* KeptChanges::choiceOf(const PlayerKey& player) const
{
    for (const Choice& choice : choices_)
        if (choice.player == player)
            return &choice;
    return nullptr;
}

bool KeptChanges::write(ChangeErrors& errors, Written& written) const
{
    std::vector<PlayerKey> players;   // in the order kept
    const auto note = [&](const PlayerKey& player) {
        if (std::find(players.begin(), players.end(), player) == players.end())
            players.push_back(player);
    };
    for (const FinishedGame& game : games_)
        note(game.player);
    for (const Choice& choice : choices_)
        note(choice.player);

    for (const PlayerKey& player : players) {
        plat::RecordSetPtr row = selectPlayer(errors, player);
        if (!row)
            return false;
        if (row->RecordCount() <= 0) {
            written.gone.push_back(player);
            continue;
        }
        if (const Choice* choice = choiceOf(player))
            if (!writeRow(errors, *row, {{"PlLevel", choice->level}, {"PlGame", choice->game}}))
                return false;
        const bool hasGames = std::any_of(games_.begin(), games_.end(), [&](const FinishedGame& g) {
            return g.player == player;
        });
        if (!hasGames)
            continue;
        // Counted on the figures as stored now: another copy of the program
        // may have added games of its own.
        Statistics counted;
        const bool stored = storeDataRow(errors, player, [&](plat::RecordSet* stats) {
            counted = countedOn(player, stats ? statisticsOf(*stats) : Statistics{});
            return dataFields(counted);
        });
        if (!stored)
            return false;
        written.statistics.emplace_back(player, counted);
    }
    return true;
}

std::size_t KeptChanges::forget(const Written& written, WithKept kept)
{
    const auto isGone = [&](const PlayerKey& player) {
        return std::find(written.gone.begin(), written.gone.end(), player) != written.gone.end();
    };
    // Everything was written, but what can never be; that is dropped too,
    // unless left for the saves that say it.
    const auto forgotten = [&](const PlayerKey& player) { return !isGone(player) || kept == WithKept::Settle; };
    std::size_t gamesDropped = 0;
    std::erase_if(games_, [&](const FinishedGame& g) {
        const bool drop = forgotten(g.player);
        gamesDropped += drop && isGone(g.player) ? 1 : 0;
        return drop;
    });
    std::erase_if(choices_, [&](const Choice& c) { return forgotten(c.player); });
    return gamesDropped;
}

std::size_t KeptChanges::dropAll()
{
    const std::size_t games = games_.size();
    games_.clear();
    choices_.clear();
    return games;
}

} // namespace DBCtrl::detail
