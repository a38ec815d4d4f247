#include "shell/App.h"
#include "game/myWords.h"
#include "platform/Files.h"
#include "players/DBCtrl.h"
#include "players/myPlayer.h"
#include "players/myPrefs.h"
#include "shell/globals.h"

namespace {
const char* const kWordListName = "Word Quellar List";
const char* const kDataFolderName = "VYX";
} // namespace

App& App::current() { return static_cast<App&>(*plat::Application::instance()); }

void App::Event_Open()
{
    moveWordList();
    myWords::readList();
    gPrefs = std::make_shared<myPrefs>();
    DBCtrl::check4Database();
    gCurPlayer = std::make_shared<myPlayer>(gPrefs->prLastUserID);
}

// Saved at every quit, whether or not anything changed.
void App::Event_Close()
{
    if (!gPrefs)
        return;   // Open never got as far as the preferences
    if (gCurPlayer)
        gPrefs->prLastUserID = gCurPlayer->playerID;
    gPrefs->writePrefFile();
}

// A list that ships beside the program is moved into the data folder; this
// is the only place that creates that folder.
void App::moveWordList()
{
    auto source = plat::GetFolderItem(kWordListName);
    auto data = plat::SpecialFolder::SharedApplicationData();
    if (!data)
        return;   // no data folder at all: the word list is then reported missing
    auto dest = data->Child(kDataFolderName);
    if (source && source->Exists() && dest) {
        if (!dest->Exists())
            dest->CreateAsFolder();
        source->MoveFileTo(*dest);
    }
}
