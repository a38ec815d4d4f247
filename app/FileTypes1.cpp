// The two file types the program declares at start: the preferences file and the player database.
#include "app/FileTypes1.h"

namespace FileTypes1 {

plat::FileType pPrefFile;
plat::FileType pDatabase;

void _Initialize()
{
    pPrefFile = plat::FileType{"prefFile", ".pref", "????", "zqRB"};
    plat::DeclareFileType(pPrefFile);
    pDatabase = plat::FileType{"Database", ".rbd", "zqDB", "zqRB"};
    plat::DeclareFileType(pDatabase);
}

} // namespace FileTypes1
