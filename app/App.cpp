// The application object: the start-up steps (the word list, the preferences, the database, the last player) and the save at quit.
#include "app/App.h"
#include "data/DBCtrl.h"
#include "data/myPlayer.h"
#include "data/myPrefs.h"
#include "data/myWords.h"
#include "platform/Files.h"
#include "ui/globals.h"

namespace {
const char* const kWordListName = "Word Quellar List";
const char* const kDataFolderName = "VYX";
} // namespace

App& App::current() { return static_cast<App&>(*plat::Application::instance()); }

// Each step may show a message; a quit while one is up (a signal) leaves the
// rest of the start undone, so that nothing is read or written after it.
void App::Event_Open()
{
    const auto quitting = [] { return plat::Application::quitting(); };
    moveWordList();
    myWords::readList();
    if (quitting())
        return;
    auto prefs = std::make_shared<myPrefs>();
    if (quitting())
        return;
    gPrefs = std::move(prefs);
    DBCtrl::check4Database();
    if (quitting())
        return;
    // A database kept closed at start is not tried again here: that would
    // only wait out the lock a second time.
    gCurPlayer = std::make_shared<myPlayer>(DBCtrl::isOpen() ? myPlayer(gPrefs->prLastUserID)
                                                             : myPlayer::unreadRecord());
    if (gCurPlayer->unread)
        DBCtrl::whenReadable(loadLastPlayer);
}

// The last player a lock kept from being read at start, loaded by whatever
// use first finds the database readable (the player window's list, say), as
// a start without the lock loads it. Until then the preferences keep naming
// that player.
void App::loadLastPlayer()
{
    if (!gCurPlayer || !gCurPlayer->unread || !gPrefs)
        return;   // someone was chosen meanwhile
    auto last = std::make_shared<myPlayer>(gPrefs->prLastUserID);
    if (last->unread) {
        DBCtrl::whenReadable(loadLastPlayer);   // locked again: the next use tries
        return;
    }
    gCurPlayer = std::move(last);
}

// Saved at every quit, whether or not anything changed. What a lock kept
// from being stored is stored now, waiting longer for the lock; what is lost
// for good is said, even of a lock said before.
void App::Event_Close()
{
    DBCtrl::storeKept(DBCtrl::Save::Quit);
    if (!gPrefs)
        return;   // Open never got as far as the preferences
    // A record the database could not give names nobody: the stored last
    // player stays.
    if (gCurPlayer && !gCurPlayer->unread)
        gPrefs->prLastUserID = gCurPlayer->playerID;
    gPrefs->writePrefFile();
}

// The list that ships with the program is copied into the data folder, never
// moved: an installed program's folder is shared by every user and may be
// read-only. A copy keeps the shipped list's time, so a newer shipped list
// (an update of the program) replaces it and an older one leaves it alone.
// A stored list that gives no word at all (empty, left by a copy that
// failed, or bytes left by a disk fault) is replaced whatever its time; one
// with words of only some levels is the player's own and stays. Only a plain
// file is read to judge that: a pipe or a device in its place is never
// replaced, nor is a file that cannot be read (one too large to be a list);
// both are then reported unreadable. This is the only place that creates
// that folder.
void App::moveWordList()
{
    auto source = plat::GetFolderItem(kWordListName);
    auto data = plat::SpecialFolder::SharedApplicationData();
    if (!data)
        return;   // no data folder at all: the word list is then reported missing
    auto dest = data->Child(kDataFolderName);
    if (!dest)
        return;
    auto stored = dest->Child(kWordListName);
    stored->RemoveLeftoverTemporaryFiles();   // of a copy cut short
    if (!source || !source->IsRegularFile())
        return;
    if (stored->IsRegularFile() && stored->ModificationTime() >= source->ModificationTime()
        && !myWords::givesNoEntry(*stored))
        return;
    if (!dest->Exists())
        dest->CreateAsFolder();
    source->CopyFileTo(*dest);
}
