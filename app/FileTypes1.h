// The file types the start-up declares.
#pragma once
#include "platform/Files.h"

// The program's two file types: the preferences file and the player database.
namespace FileTypes1 {
extern plat::FileType pPrefFile;
extern plat::FileType pDatabase;
void _Initialize();
} // namespace FileTypes1
