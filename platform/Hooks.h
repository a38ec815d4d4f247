// The points where tests stand in for a person, the desktop, files and sounds.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace plat {

class MessageDialog;
struct MessageDialogButton;
class Window;
namespace detail {
class Voice;
}

// Points where a test stands in for a person, a device or the desktop. Every
// one is null in the program, which then does what it always does: the
// platform only looks whether a hook is set. The tests' own library sets them.
namespace hooks {

struct Dialogs {
    // Answers a message dialog (a sheet when within) in place of a person:
    // the button pressed, null for the dialog dismissed without a press (as
    // by Escape), or no answer at all to show the dialog.
    std::optional<MessageDialogButton*> (*answer)(MessageDialog& dialog, bool within) = nullptr;
    // Takes the text of a plain message box; true when it stood in for the box.
    bool (*message)(const std::string& text) = nullptr;
    // A window is about to run modally: called before it shows.
    void (*modalStarts)(Window& window) = nullptr;
    // Chooses from a contextual menu's item texts (an index, or -1 for none)
    // in place of a person; nothing shows the menu.
    std::optional<int> (*contextMenu)(const std::vector<std::string>& items) = nullptr;
};

struct Desktop {
    // Whether the Option (Alt) and the Control key are held, in place of the keyboard.
    bool (*optionKey)() = nullptr;
    bool (*controlKey)() = nullptr;
    // Opens a web address in place of the desktop; true when it opened.
    bool (*openURL)(const std::string& url) = nullptr;
    // In place of the machine's beep.
    void (*beep)() = nullptr;
    // Told each time a cooperative thread gives the event loop a turn.
    void (*threadTurn)() = nullptr;
};

struct Files {
    // The executable's folder, in place of the real one.
    std::string (*applicationFolder)() = nullptr;
    // In place of the system's write(2) for the files the program stores:
    // the same contract (bytes written, or -1 with errno set).
    ssize_t (*write)(int fd, const char* data, std::size_t size) = nullptr;
};

struct Sounds {
    // Told of every Play, with the sound's name and volume.
    void (*played)(const std::string& name, int volume) = nullptr;
    // An output in place of the machine's, which then counts as a sound device.
    std::unique_ptr<detail::Voice> (*voice)() = nullptr;
};

struct Database {
    // Told when a statement first finds another connection's lock and begins
    // to wait for it.
    void (*lockMet)() = nullptr;
    // The wait for locks a use is given, in place of the program's own (in
    // milliseconds), so that a test of what a lock does need not wait as long.
    int (*lockWait)(int milliseconds) = nullptr;
};

inline Dialogs dialogs;
inline Desktop desktop;
inline Files files;
inline Sounds sounds;
inline Database database;

} // namespace hooks
} // namespace plat
