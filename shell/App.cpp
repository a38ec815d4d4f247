#include "shell/App.h"
#include "game/myWords.h"
#include "platform/Files.h"

namespace {
const char* const kWordListName = "Word Quellar List";
const char* const kDataFolderName = "VYX";
} // namespace

App& App::current() { return static_cast<App&>(*plat::Application::instance()); }

void App::Event_Open()
{
    moveWordList();
    myWords::readList();
}

void App::Event_Close() {}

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
