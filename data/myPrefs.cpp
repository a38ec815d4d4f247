// The preferences file: read at start, written with the defaults when absent, and written at quit.
#include "data/myPrefs.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace {
const char* const kFolderName = "VYX";
const char* const kFileName = "vyxQuellarWord.pref";
// The file holds 2 + n bytes with n at most 255; anything far larger is not ours.
const std::int64_t kMaxFileBytes = 64 * 1024;
const char* const kWriteFailed = "There was an error when attempting to create a preferences file.";
} // namespace

myPrefs::myPrefs() { readPrefFile(); }

void myPrefs::readPrefFile()
{
    const char* const kReadFailed = "Unable to read the preferences file.";
    try {
        plat::FolderItemPtr file;
        if (auto prefs = plat::SpecialFolder::SharedPreferences())
            if (auto folder = prefs->Child(kFolderName))
                file = folder->Child(kFileName);
        if (!file) {
            plat::MsgBox(kReadFailed);
            return;
        }
        file->RemoveLeftoverTemporaryFiles();

        if (file->Exists()) {
            if (auto stream = file->OpenAsBinaryFile(false, kMaxFileBytes)) {
                prNoShowHelp = stream->ReadBoolean();
                prLastUserID = stream->ReadPString();
            }
        } else {
            writePrefFile();
        }
    } catch (...) {
        // A short file or a length byte past its end: keep what was read.
        plat::MsgBox(kReadFailed);
    }
}

void myPrefs::writePrefFile()
{
    try {
        auto prefs = plat::SpecialFolder::SharedPreferences();
        if (!prefs || !prefs->Exists()) {
            plat::MsgBox("Unable to create the preferences file.");
            return;
        }
        auto folder = prefs->Child(kFolderName);
        if (!folder) {
            plat::MsgBox(kWriteFailed);
            return;
        }
        if (!folder->Exists())
            folder->CreateAsFolder();
        if (folder->LastErrorCode() != 0) {
            plat::MsgBox("Error #" + std::to_string(folder->LastErrorCode()) + " Creating the preferences file.");
            return;
        }
        // A save that cannot be made is said, as a write that fails below is.
        auto file = folder->Child(kFileName);
        auto stream = file ? file->CreateBinaryFile("prefFile") : nullptr;
        if (!stream) {
            plat::MsgBox(kWriteFailed);
            return;
        }
        stream->WriteBoolean(prNoShowHelp);
        stream->WritePString(prLastUserID);
        // Closed here rather than on release, so a failed write is reported
        // and does not count as saved.
        stream->Close();
        prFileDirty = false;
    } catch (...) {
        plat::MsgBox(kWriteFailed);
    }
}
