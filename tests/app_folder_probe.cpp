// A tiny program that says what it finds in its own folder, for tests that
// copy it somewhere and run it there: its resources, a picture and a sound
// of the catalogue, and the place of the shipped word list.
#include "platform/Application.h"
#include "platform/Files.h"
#include "ui/Catalogue.h"

#include <iostream>

int main(int argc, char** argv)
{
    const plat::Runtime runtime(argc, argv);
    const plat::FolderItemPtr resources = plat::ResourcesFolder();
    const plat::FolderItemPtr list = plat::GetFolderItem("Word Quellar List");
    std::cout << "resources " << (resources ? resources->NativePath() : "") << '\n'
              << "word list " << (list && list->IsRegularFile() ? list->NativePath() : "") << '\n'
              << "picture " << (Pics::A3() ? "loaded" : "missing") << '\n'
              << "sound " << (Sounds::round1() ? "loaded" : "missing") << '\n';
}
