// The player window; its design is in NameScrn_design.cpp, its handlers in NameScrn.cpp.
#pragma once
#include "data/DBCtrl.h"
#include "platform/Containers.h"
#include "platform/ListControls.h"
#include "platform/TextControls.h"
#include "platform/Window.h"

#include <cstdint>
#include <memory>
#include <string>

class myPlayer;
class newCnvBtn;

// The player window: a sheet over the game window in which the player picks,
// adds or removes a player, clears the statistics, chooses the game type and
// level, and starts playing or leaves the program.
class NameScrn : public plat::Window {
public:
    NameScrn();
    ~NameScrn() override;

    // ---- controls (owned by the window), in creation order ----
    plat::StaticText* StaticText1 = nullptr;
    plat::PopupMenu* playerMenu = nullptr;
    plat::PopupMenu* diffMenu = nullptr;
    plat::StaticText* StaticText2 = nullptr;
    plat::StaticText* StaticText3 = nullptr;
    plat::PopupMenu* popGameMenu = nullptr;
    newCnvBtn* playBtn = nullptr;
    plat::StaticText* StaticText4 = nullptr;
    plat::StaticText* StaticText5 = nullptr;
    plat::TextField* newPlayerFld = nullptr;
    newCnvBtn* addPlayerBtn = nullptr;
    plat::ImageWell* ImageWell1 = nullptr;
    plat::Listbox* statsBox = nullptr;
    plat::StaticText* noPlayerWarn = nullptr;
    newCnvBtn* exitBtn = nullptr;
    plat::BevelButton* deleteBtn = nullptr;
    plat::BevelButton* clearStatsBtn = nullptr;

    // ---- events ----
    void Event_Open() override;
    void playerMenu_Open();
    void playerMenu_DropDown();
    void playerMenu_Change();
    void diffMenu_Change();
    void playBtn_Open(newCnvBtn& b);
    void playBtn_MouseUp(newCnvBtn& b, int x, int y);
    void newPlayerFld_TextChange();
    bool newPlayerFld_KeyDown(const std::string& key);
    void addPlayerBtn_Open(newCnvBtn& b);
    void addPlayerBtn_MouseUp(newCnvBtn& b, int x, int y);
    void exitBtn_Open(newCnvBtn& b);
    void exitBtn_MouseUp(newCnvBtn& b, int x, int y);
    void deleteBtn_Action();
    void clearStatsBtn_Action();
    bool _HelpAboutQuellarWord_Action();

    // Splits a stored-name item "name^ID" at its last "^": IDs never hold
    // one, so a name may.
    static std::pair<std::string, std::string> splitNameItem(const std::string& item);
    // The winning percentage as the statistics list shows it: "33.3%", "05.0%".
    static std::string formatPercentage(std::int32_t total, std::int32_t won);

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();

    void fillStatsBox(std::int32_t total, std::int32_t won, std::int32_t fewest, std::int32_t bestTime);
    void getCurrentPlayerInfo();
    void getNewPlayer(const DBCtrl::PlayerKey& player);
    void startPlay();
    void addAPlayer();
    void refreshPlayerList();
    bool rereadPlayers();
    bool showIfPlayerChanged();
    void showCurrentPlayerRow();
    int rowOf(const DBCtrl::PlayerKey& player) const;
    // A player is current whom the list has no row for.
    bool currentPlayerUnlisted() const;
    void selectCurrentPlayer();
    void removeFromPlayerList(const DBCtrl::PlayerKey& player);
    void showPlayerDefaults();
    void showNoPlayer();
    // Each row of the list is tagged with its player's ID and name.
    DBCtrl::PlayerKey rowPlayer(int row) const;
    void addPlayerRow(const DBCtrl::PlayerKey& player);
    // After a box: the window is still open and the program not quitting,
    // so a handler may go on.
    bool stillHere(const std::weak_ptr<const void>& self) const;

    bool prohibitChange = false;
    // The record whose figures the window shows.
    std::shared_ptr<myPlayer> shownPlayer_;
};
