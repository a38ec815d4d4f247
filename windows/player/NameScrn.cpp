// The player window's handlers: choosing, adding and removing players,
// clearing statistics, and starting a game or leaving the program.
#include "windows/player/NameScrn.h"
#include "data/DBCtrl.h"
#include "data/myPlayer.h"
#include "data/myPrefs.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Thread.h"
#include "ui/globals.h"
#include "ui/newCnvBtn.h"
#include "windows/game/mainScrn.h"
#include "windows/help/aboutScrn.h"

#include <cstdio>

namespace {

const char* const kCannotBeUndone = "This action cannot be undone. ";

void markPrefsDirty()
{
    if (gPrefs)
        gPrefs->prFileDirty = true;
}

// The standard question with the caution icon.
bool confirm(const std::string& action, const std::string& message)
{
    return plat::MessageDialog::Ask(plat::MessageDialog::IconCaution, action, message, kCannotBeUndone);
}

} // namespace

// ---- helpers ----

std::pair<std::string, std::string> NameScrn::splitNameItem(const std::string& item)
{
    const auto at = item.rfind('^');
    if (at == std::string::npos)
        return {item, std::string()};
    return {item.substr(0, at), item.substr(at + 1)};
}

std::string NameScrn::formatPercentage(std::int32_t total, std::int32_t won)
{
    const double pct = total > 0 ? static_cast<double>(won) / static_cast<double>(total) * 100.0 : 0.0;
    // At least two digits before the point and one after it: 5 shows as 05.0.
    char text[32];
    std::snprintf(text, sizeof text, "%04.1f%%", pct);
    return text;
}

DBCtrl::PlayerKey NameScrn::rowPlayer(int row) const
{
    const std::any tag = playerMenu->RowTag(row);
    const auto* player = std::any_cast<DBCtrl::PlayerKey>(&tag);
    return player ? *player : DBCtrl::PlayerKey{};
}

void NameScrn::addPlayerRow(const DBCtrl::PlayerKey& player)
{
    playerMenu->AddRow(player.name);
    playerMenu->setRowTag(playerMenu->ListCount() - 1, player);
}

// ---- opening ----

// The window's own open then shows the player's figures.
void NameScrn::playerMenu_Open() { refreshPlayerList(); }

void NameScrn::playerMenu_DropDown() { rereadPlayers(); }

// The list read anew may change who is playing: the current player found
// gone, or the last player loaded once a lock at start has gone. True when
// it did.
bool NameScrn::rereadPlayers()
{
    refreshPlayerList();
    return showIfPlayerChanged();
}

// Any use of the database may have changed who is playing (the last player
// loaded once a lock at start has gone): the window shows who it is now.
bool NameScrn::showIfPlayerChanged()
{
    if (gCurPlayer == shownPlayer_)
        return false;
    if (currentPlayerUnlisted())
        refreshPlayerList();   // the list was read before; a row for the new one
    selectCurrentPlayer();
    showPlayerDefaults();
    return true;
}

// A row for each stored player, in table order, read anew each time the
// window opens and each time the list drops down: another program's lock
// may have kept them out before. A list that could not be read stays as it
// was (the database has said why), but shows who is playing. A current
// player the list lacks is gone (another program removed him, and his ID
// may now be someone else's): nobody is chosen.
void NameScrn::refreshPlayerList()
{
    const auto items = DBCtrl::getAllNames();
    if (!items) {
        showCurrentPlayerRow();
        return;
    }
    prohibitChange = true;
    while (playerMenu->ListCount() > 1)
        playerMenu->RemoveRow(playerMenu->ListCount() - 1);
    for (const std::string& item : *items) {
        auto [name, id] = splitNameItem(item);
        addPlayerRow({id, name});
        plat::Thread::YieldToOthers();
    }
    prohibitChange = false;
    if (currentPlayerUnlisted())
        gCurPlayer = std::make_shared<myPlayer>(std::string());
    selectCurrentPlayer();
}

// The row of that player, or -1. Names need not be unique, and a player may
// even be called "Select A Player", so the ID and the name decide together.
int NameScrn::rowOf(const DBCtrl::PlayerKey& player) const
{
    for (int i = 1; !player.id.empty() && i < playerMenu->ListCount(); ++i) {
        if (rowPlayer(i) == player)
            return i;
        plat::Thread::YieldToOthers();
    }
    return -1;
}

bool NameScrn::currentPlayerUnlisted() const
{
    return gCurPlayer && !gCurPlayer->playerID.empty() && rowOf(gCurPlayer->key()) < 0;
}

// Gives the current player a row of its own when the list lacks one, so that
// the window names who is playing even before the names can be read.
void NameScrn::showCurrentPlayerRow()
{
    if (!currentPlayerUnlisted())
        return;
    addPlayerRow(gCurPlayer->key());
    selectCurrentPlayer();
}

// Selects the current player's row (the first row for none) without loading
// the player anew.
void NameScrn::selectCurrentPlayer()
{
    const int row = gCurPlayer ? rowOf(gCurPlayer->key()) : -1;
    prohibitChange = true;
    playerMenu->setListIndex(row < 0 ? 0 : row);
    prohibitChange = false;
}

void NameScrn::playBtn_Open(newCnvBtn& b) { b.setCaption("Play", true); }
void NameScrn::addPlayerBtn_Open(newCnvBtn& b) { b.setCaption("Add", true); }
void NameScrn::exitBtn_Open(newCnvBtn& b) { b.setCaption("Exit Program", false); }

void NameScrn::Event_Open() { getCurrentPlayerInfo(); }

void NameScrn::getCurrentPlayerInfo()
{
    if (gCurPlayer && !gCurPlayer->playerName.empty())
        selectCurrentPlayer();
    showPlayerDefaults();
}

// The current player's level, game type and statistics.
void NameScrn::showPlayerDefaults()
{
    shownPlayer_ = gCurPlayer;
    if (!gCurPlayer)
        return;
    diffMenu->setListIndex(gCurPlayer->playerLevel - 1);
    popGameMenu->setListIndex(gCurPlayer->playerGame);
    markPrefsDirty();
    fillStatsBox(gCurPlayer->gameTotal, gCurPlayer->gameWon, gCurPlayer->gameFewest, gCurPlayer->gameBestTime);
}

void NameScrn::fillStatsBox(std::int32_t total, std::int32_t won, std::int32_t fewest, std::int32_t bestTime)
{
    statsBox->DeleteAllRows();
    const std::pair<const char*, std::string> rows[] = {
        {"Games Played", std::to_string(total)},
        {"Games Won", std::to_string(won)},
        {"Winning Percentage", formatPercentage(total, won)},
        {"Fewest Tries", std::to_string(fewest)},
        {"Best Time", gDisplayTime(bestTime)},
    };
    for (const auto& [label, value] : rows) {
        statsBox->AddRow(label);
        statsBox->setCell(statsBox->ListCount() - 1, 1, value);
    }
}

// ---- choosing a player ----

void NameScrn::playerMenu_Change()
{
    if (playerMenu->ListIndex() != -1 && !prohibitChange)
        getNewPlayer(rowPlayer(playerMenu->ListIndex()));
}

void NameScrn::diffMenu_Change() {}

// A player who cannot be read now stays unchosen: the current player keeps
// the row and the figures. What a lock kept from being stored is tried
// first, quietly: the lock was said when it was kept.
void NameScrn::getNewPlayer(const DBCtrl::PlayerKey& player)
{
    DBCtrl::storeKept(DBCtrl::Save::Choice);
    auto chosen = std::make_shared<myPlayer>(player);
    if (chosen->unread) {
        selectCurrentPlayer();
        showIfPlayerChanged();
        return;
    }
    gCurPlayer = std::move(chosen);
    showPlayerDefaults();
}

// ---- adding a player ----

void NameScrn::newPlayerFld_TextChange()
{
    const bool typed = !newPlayerFld->Text().empty();
    addPlayerBtn->setVisible(typed);
    playBtn->setVisible(!typed);
}

bool NameScrn::newPlayerFld_KeyDown(const std::string& key)
{
    if (!gIsEnterKey(key))
        return false;
    if (newPlayerFld->Text().empty())
        startPlay();
    else
        addAPlayer();
    return true;
}

void NameScrn::addPlayerBtn_MouseUp(newCnvBtn& b, int, int)
{
    b.hndlMouseUp();
    addAPlayer();
}

void NameScrn::addAPlayer()
{
    const auto self = lifeline();
    const std::string name = newPlayerFld->Text();
    const std::int32_t id = DBCtrl::hndlAddName(name, std::to_string(diffMenu->ListIndex() + 1),
                                                std::to_string(popGameMenu->ListIndex()));
    // Turned back at the duplicate-name question, or not stored (the database
    // said why): the name stays in the field to try again. A quit while its
    // box was up leaves nothing more to do.
    if (!stillHere(self))
        return;
    if (id == DBCtrl::kTurnedBack || id == DBCtrl::kNotStored) {
        showIfPlayerChanged();
        return;
    }
    const DBCtrl::PlayerKey added{std::to_string(id), name};
    // Read anew, the list has every stored player, the new one among them.
    refreshPlayerList();
    if (rowOf(added) < 0)
        addPlayerRow(added);
    newPlayerFld->setText("");
    getNewPlayer(added);
    selectCurrentPlayer();
    addPlayerBtn->setVisible(false);
    playBtn->setVisible(true);
}

// ---- leaving the window ----

void NameScrn::playBtn_MouseUp(newCnvBtn& b, int, int)
{
    b.hndlMouseUp();
    startPlay();
}

// A player found gone as the choice is stored leaves nobody chosen, as if
// none had been.
void NameScrn::startPlay()
{
    // Nobody could be read at start: Play reads the players anew, and the
    // last player, loaded once the lock has gone, is shown to play as.
    if (gCurPlayer && gCurPlayer->unread && rereadPlayers() && !gCurPlayer->playerName.empty())
        return;
    const auto player = gCurPlayer;
    if (!player || player->playerName.empty()) {
        noPlayerWarn->setVisible(true);
        return;
    }
    const int game = popGameMenu->ListIndex();
    const int level = diffMenu->ListIndex() + 1;
    const DBCtrl::PlayerKey chosen = player->key();
    if (player->storeChoice(level, game) == DBCtrl::Change::PlayerGone) {
        removeFromPlayerList(chosen);
        showNoPlayer();
        noPlayerWarn->setVisible(true);
        return;
    }
    const auto self = lifeline();
    if (auto* game_window = plat::ImplicitIfAlive<mainScrn>())
        game_window->setTheGame(static_cast<std::uint8_t>(game), static_cast<std::uint8_t>(level));
    // The new game's start may show a box (no word for the level).
    if (!self.expired() && !isClosed())
        Close();
}

void NameScrn::exitBtn_MouseUp(newCnvBtn& b, int, int)
{
    b.hndlMouseUp();
    if (auto* game_window = plat::ImplicitIfAlive<mainScrn>())
        game_window->quitTimer.setMode(plat::Timer::ModeSingle);
    Close();
}

// ---- removing a player and clearing statistics ----

// The question's loop serves events: what it asked about is acted on only
// when it is still so once the question has gone, and the window still here.
void NameScrn::deleteBtn_Action()
{
    const auto self = lifeline();
    const auto asked = gCurPlayer;
    if (!confirm("Remove", "Are you sure you want to remove the current player and all associated data?"))
        return;
    if (!stillHere(self) || !asked || gCurPlayer != asked || asked->playerID.empty())
        return;
    const DBCtrl::PlayerKey player = asked->key();
    switch (DBCtrl::deletePlayer(player)) {
    case DBCtrl::Change::NotMade:
        return;   // still stored: it stays in the list
    case DBCtrl::Change::PlayerGone:
    case DBCtrl::Change::Made:
        break;
    }
    removeFromPlayerList(player);
    showNoPlayer();
}

// Takes out the row of that player.
void NameScrn::removeFromPlayerList(const DBCtrl::PlayerKey& player)
{
    if (const int row = rowOf(player); row > 0)
        playerMenu->RemoveRow(row);
}

void NameScrn::clearStatsBtn_Action()
{
    const auto self = lifeline();
    const auto asked = gCurPlayer;
    const std::string name = asked ? asked->playerName : std::string();
    if (!confirm("Clear", "Are you sure you want to reset all stats for " + name + "?"))
        return;
    if (!stillHere(self) || !asked || gCurPlayer != asked || asked->playerID.empty())
        return;
    const DBCtrl::PlayerKey player = asked->key();
    switch (asked->reinitPlayerData()) {
    case DBCtrl::Change::NotMade:
        return;   // still stored as they were, and the reason said
    case DBCtrl::Change::PlayerGone:
        removeFromPlayerList(player);
        return showNoPlayer();
    case DBCtrl::Change::Made:
        return fillStatsBox(asked->gameTotal, asked->gameWon, asked->gameFewest, asked->gameBestTime);
    }
}

// Nobody chosen: the current player is gone, or was removed.
void NameScrn::showNoPlayer()
{
    gCurPlayer = std::make_shared<myPlayer>(std::string());
    selectCurrentPlayer();
    showPlayerDefaults();
}

bool NameScrn::stillHere(const std::weak_ptr<const void>& self) const
{
    return !self.expired() && !isClosed() && !plat::Application::quitting();
}

// Not modal: the player window stays up beside it.
bool NameScrn::_HelpAboutQuellarWord_Action()
{
    plat::Implicit<aboutScrn>().Show();
    return true;
}
