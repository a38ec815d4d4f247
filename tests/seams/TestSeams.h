// What tests drive the program through: hooks, queued answers, recorded calls and simulated input.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace plat {
class Control;
class Window;
}

// How tests drive the program: they set the platform's hook points
// (platform/Hooks.h) and deliver input through the toolkit. Only the tests
// link this library; once enabled, dialogs and modal windows no longer wait
// for a person.
namespace plat::testing {

void enable();
// Back to the shipped program's behaviour: real dialogs, and nothing recorded.
void disable();
bool enabled();
// Clears recorded calls and queued answers.
void reset();

// Dismiss: the dialog ended without a press of its buttons (Escape, its
// close box, the program's quit).
enum class Answer { Action, Cancel, Alternate, Dismiss };

struct DialogRecord {
    int icon = 0;
    std::string message, explanation;
    std::string actionCaption, cancelCaption, alternateCaption;
    bool cancelVisible = false, alternateVisible = false;
    bool within = false;   // shown as a sheet on a window
};

// Message dialogs take queued answers in order; with none queued, Cancel.
void queueDialogAnswer(Answer a);
const std::vector<DialogRecord>& shownDialogs();
// Plain message boxes return at once; their texts are kept.
const std::vector<std::string>& shownMessages();
// The next message box runs handler (with its text) while it is up, as a
// person's other actions (or a timer) could run during its event loop.
void onNextMessage(std::function<void(const std::string&)> handler);

// Modal windows: the next queued handler runs once the window is shown
// (it should close it); with none queued the window closes at once.
void onNextModal(std::function<void(Window&)> handler);
// As onNextModal, but the handler runs only once the window has been up for
// afterMs, its own nested event loop serving events (and timers) meanwhile.
void onNextModalAfter(int afterMs, std::function<void(Window&)> handler);
// Titles of windows shown modally, oldest first, with the class name when untitled.
const std::vector<std::string>& shownModals();

// Contextual menus: the handler gets the item texts and returns the index to choose, or -1.
void onNextContextMenu(std::function<int(const std::vector<std::string>&)> chooser);
// The next contextual menu is the toolkit's own, up until a person (or
// closeActivePopup) ends it, events and timers served meanwhile.
void showNextContextMenu();
// Closes the popup menu that is up, as Escape would; false when none is.
bool closeActivePopup();

// The toolkit's own dialogs: the next message box or question is real, up
// until a person (or pressKeyInDialog, closeDialogAsWindowManager) ends it,
// events and timers served meanwhile.
void showNextDialog();
// A key pressed in the modal window or dialog that is up, as a person's;
// false when none is up.
bool pressKeyInDialog(const std::string& key);
// The modal window or dialog that is up asked to close as the window
// manager's close box asks; false when none is up.
bool closeDialogAsWindowManager();
// A click on the button of that caption in the modal window or dialog that
// is up, as a person's; false when there is no such button.
bool clickDialogButton(const std::string& caption);
// The text of the message box or question that is up; empty when none is.
std::string dialogText();
// What the modal window or dialog that is up offers the window manager.
struct FrameOffer {
    std::string title;   // as the window manager gets it
    bool close = false, minimize = false, maximize = false;
    // The title of the window it is transient for (kept with by the window
    // manager); none when it is not transient for one.
    std::optional<std::string> transientFor;
};
std::optional<FrameOffer> dialogFrame();

void holdModifiers(bool option, bool control);
const std::vector<std::string>& openedURLs();
// Makes the desktop fail to open web addresses (they are still recorded).
void refuseURLs(bool refuse);
int beepCount();

struct PlayedSound {
    std::string name;
    int volume;
};
const std::vector<PlayedSound>& playedSounds();

// A simulated sound output in place of the machine's: a play starts startMs
// after Play (never when negative), and the device reports its end endMs
// after it started (never when negative). reset() removes it.
struct SimulatedSoundDevice {
    int startMs = 0;
    int endMs = -1;
};
void simulateSoundDevice(const SimulatedSoundDevice& device);
// The volumes the simulated device was given, in order (0 to 100).
const std::vector<int>& simulatedDeviceVolumes();

// Files the program writes take bytesLeft more bytes in all, then every
// write fails with "no space left on device", as on a nearly full disk.
// reset() gives the space back.
void simulateFullDisk(std::int64_t bytesLeft);

// Turns cooperative threads have given the event loop while waiting
// (Thread::YieldTurn) since reset().
int threadTurns();

// The next time a statement of any connection, on any thread, begins to
// wait for another connection's lock, handler runs (on that statement's
// thread) before the wait; the wait then goes on as the engine's does.
void onNextLockWait(std::function<void()> handler);
// Waits for a lock begun by statements of any connection since reset().
int lockWaitsBegun();
// Every wait for a lock the program gives a use is divided by divisor (2 s
// in play becomes 2000 / divisor ms, 10 s at quit likewise), until reset().
void shortenLockWaits(int divisor);
// True while the program shows the busy pointer (waiting for a lock).
bool busyPointerShown();

// Both serve events in an event loop of their own, as the program's loop
// does (a window closed under a handler still running is deleted only once
// that handler has returned). processEvents serves for the given time, or
// with none given until nothing is left waiting; waitUntil until pred()
// holds or the time runs out, and returns pred().
void processEvents(int milliseconds = 0);
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// Points the user's data and configuration folders at new empty folders
// under a temporary folder (through XDG_DATA_HOME and XDG_CONFIG_HOME) and
// returns that folder.
std::string useFreshFolders();
// Makes path the executable's folder for GetFolderItem and ResourcesFolder;
// an empty path restores the real one.
void setApplicationFolder(const std::string& path);

// A control's pixels as it paints now.
struct Snapshot {
    int width = 0, height = 0;
    std::vector<Color> pixels;
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
Snapshot snapshot(const Control& control);
Snapshot snapshot(const Window& window);

// Simulated input, delivered through the toolkit as a user's would be.
void click(const Control& control, int x, int y);
void rightClick(const Control& control, int x, int y);
// Opens a drop-down list with a click and chooses the row of that text with
// the keyboard, as a user does; false when the list did not open or has no
// such row (it is then closed again).
bool chooseFromList(const Control& popup, const std::string& text);
// A left press held down on the control, then its release where it was
// pressed, as two steps. Both go to the control's window, which routes them
// as it routes a user's: a release reaches only a control still able to take it.
void pressMouse(const Control& control, int x, int y);
void releaseMouse();
void pressKey(const Window& window, const std::string& key);
// Puts text on the clipboard and presses the paste shortcut (Ctrl+V) in the
// window, as a user pasting into the focused control.
void paste(const Window& window, const std::string& text);
// Chooses the item of that name from the window's own menu bar, as a user
// would; false when the item is missing or disabled at that moment.
bool chooseMenu(const Window& window, const std::string& itemName);
// Resizes the window's content as the user's drag of its frame does.
void resizeByUser(const Window& window, int width, int height);
// Puts the pointer over a point of the window's content.
void movePointer(const Window& window, int x, int y);
// True when the window is the active one, the one the keyboard goes to.
bool isActive(const Window& window);
// Asks the window to close as the window manager's close box does: a close
// event through the toolkit's window.
void closeByWindowManager(const Window& window);

// Where a window lies on the screen, in the toolkit's (scaled) pixels: the
// free area of the primary screen, the window's outer frame (title bar
// included, where one is drawn) and its menu bar (empty when it has none).
struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
};
struct Placement {
    ScreenRect area, frame, menuBar;
};
Placement placement(const Window& window);

// Sets up a headless toolkit with the seams enabled, then runs the tests.
int runTests(int& argc, char** argv, const std::function<int()>& runAll);

} // namespace plat::testing
