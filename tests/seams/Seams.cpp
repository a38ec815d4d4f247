// The answers the tests queue and the calls they record, through the
// platform's hook points: a hook is set only while its seam is on.
#include "seams/TestSeams.h"
#include "platform/Dialogs.h"
#include "platform/Hooks.h"
#include "platform/Voice.h"
#include "platform/Window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <mutex>
#include <optional>
#include <typeinfo>
#include <utility>

namespace plat::testing {
namespace {

// A handler for a modal window, run afterMs after the window starts; an empty handler closes the
// window instead.
struct ModalAnswer {
    std::function<void(Window&)> handler;
    int afterMs = 0;
};

// The one process-wide instance. Queues are consumed from the front, and records are appended in
// the order things happened.
struct State {
    bool enabled = false;
    std::deque<Answer> answers;
    std::vector<DialogRecord> dialogs;
    std::vector<std::string> messages;
    std::function<void(const std::string&)> messageHandler;
    std::deque<ModalAnswer> modalHandlers;
    std::vector<std::string> modals;
    std::deque<std::function<int(const std::vector<std::string>&)>> contextChoosers;
    // How many of the next context menus, and of the next dialogs or messages, are shown for real
    // instead of answered.
    int realContextMenus = 0;
    int realDialogs = 0;
    bool modifiersHeld = false;
    bool option = false, control = false;
    std::vector<std::string> urls;
    bool refuseURLs = false;
    int beeps = 0;
    int threadTurns = 0;
    std::vector<PlayedSound> sounds;
    std::optional<SimulatedSoundDevice> soundDevice;
    std::vector<int> deviceVolumes;
    std::string appFolder;
    // Bytes still writable while a full disk is simulated; no value means writes are not
    // intercepted.
    std::optional<std::int64_t> diskSpace;
    std::function<void()> lockHandler;
    int lockWaits = 0;
    int lockWaitDivisor = 1;
};

State& state()
{
    static State s;
    return s;
}

// True (once) when showNextDialog asked for the next dialog to be real.
bool takeRealDialog()
{
    // Message dialogs and plain messages share this count, so one showNextDialog lets through
    // whichever of them comes first.
    auto& s = state();
    if (s.realDialogs == 0)
        return false;
    --s.realDialogs;
    return true;
}

// Records every dialog, even one shown for real. nullopt shows the real dialog; nullptr dismisses
// it without a button; otherwise the returned button is the one pressed. With no answer queued,
// Cancel is pressed.
std::optional<MessageDialogButton*> answerDialog(MessageDialog& d, bool within)
{
    auto& s = state();
    s.dialogs.push_back({.icon = d.Icon,
                         .message = d.Message,
                         .explanation = d.Explanation,
                         .actionCaption = d.ActionButton.Caption,
                         .cancelCaption = d.CancelButton.Caption,
                         .alternateCaption = d.AlternateActionButton.Caption,
                         .cancelVisible = d.CancelButton.Visible,
                         .alternateVisible = d.AlternateActionButton.Visible,
                         .within = within});
    if (takeRealDialog())
        return std::nullopt;
    Answer answer = Answer::Cancel;
    if (!s.answers.empty()) {
        answer = s.answers.front();
        s.answers.pop_front();
    }
    switch (answer) {
    case Answer::Action: return &d.ActionButton;
    // Alternate falls back to Cancel when the dialog hides its alternate button.
    case Answer::Alternate: return d.AlternateActionButton.Visible ? &d.AlternateActionButton : &d.CancelButton;
    case Answer::Dismiss: return nullptr;
    case Answer::Cancel: break;
    }
    return &d.CancelButton;
}

// Records the message first. False shows it for real; true swallows it, whether or not a handler
// ran.
bool takeMessage(const std::string& text)
{
    auto& s = state();
    s.messages.push_back(text);
    if (takeRealDialog())
        return false;
    if (s.messageHandler)
        std::exchange(s.messageHandler, nullptr)(text);
    return true;
}

// The queued handler runs once the window's own loop serves its timer;
// with none queued the window closes at once.
void answerModal(Window& window)
{
    // Records the window's title, or its typeid name when the title is empty, then answers it from
    // the queue.
    auto& s = state();
    std::string title = window.Title();
    if (title.empty())
        title = typeid(window).name();
    s.modals.push_back(title);
    ModalAnswer answer;
    if (!s.modalHandlers.empty()) {
        answer = std::move(s.modalHandlers.front());
        s.modalHandlers.pop_front();
    }
    // With the window's widget as context, the callback is dropped if the widget is destroyed
    // first. With afterMs at 0, it runs at the first turn of the loop that serves timers.
    QTimer::singleShot(answer.afterMs, window.widget(), [&window, handler = std::move(answer.handler)] {
        if (handler)
            handler(window);
        else
            window.Close();
    });
}

// nullopt shows the real menu; -1 when no chooser is queued or the queued one is empty; otherwise
// the chooser's index.
std::optional<int> chooseFromMenu(const std::vector<std::string>& items)
{
    auto& s = state();
    if (s.realContextMenus > 0) {
        --s.realContextMenus;
        return std::nullopt;
    }
    if (s.contextChoosers.empty())
        return -1;
    const auto chooser = std::move(s.contextChoosers.front());
    s.contextChoosers.pop_front();
    return chooser ? chooser(items) : -1;
}

// A nearly full disk: writes take the bytes left, then fail.
ssize_t writeToSimulatedDisk(int fd, const char* data, std::size_t size)
{
    // Installed only while diskSpace has a value. With 10 bytes left, a 25-byte write writes at
    // most 10 and leaves 0, and the next write fails with ENOSPC.
    std::int64_t& left = *state().diskSpace;
    if (left <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, static_cast<std::size_t>(left)));
    if (n > 0)
        left -= n;
    return n;
}

bool openURL(const std::string& url)
{
    state().urls.push_back(url);
    return !state().refuseURLs;
}

// The simulated output: see SimulatedSoundDevice.
class SimulatedVoice final : public detail::Voice {
public:
    // Keeps its own copy of the device, so later changes to the simulated device do not reach it.
    explicit SimulatedVoice(const SimulatedSoundDevice& device) : device_(device) {}

    void play(int volume) override
    {
        // Volumes are recorded only while the seams are enabled.
        if (state().enabled)
            state().deviceVolumes.push_back(volume);
        playedAt_ = Clock::now();
        playing_ = true;
    }

    void stop() override { playing_ = false; }

    std::optional<Clock::time_point> startedAt() const override
    {
        // A negative startMs never starts. With startMs at 50, this is nullopt until 50 ms after
        // play, then that instant.
        if (!playing_ || device_.startMs < 0)
            return std::nullopt;
        const auto at = playedAt_ + std::chrono::milliseconds(device_.startMs);
        return Clock::now() >= at ? std::optional(at) : std::nullopt;
    }

    bool busy() const override
    {
        if (!playing_)
            return false;
        const auto started = startedAt();
        // Busy from play until the start, for ever with a negative endMs, else until endMs past
        // the start: startMs 50 and endMs 200 make it busy until 250 ms after play.
        return !started || device_.endMs < 0 || Clock::now() < *started + std::chrono::milliseconds(device_.endMs);
    }

private:
    SimulatedSoundDevice device_;
    Clock::time_point playedAt_{};
    bool playing_ = false;
};

bool optionHeld() { return state().option; }
bool controlHeld() { return state().control; }
void beep() { ++state().beeps; }
void threadTurn() { ++state().threadTurns; }
// Any connection's wait comes here, a test's other threads' too.
std::mutex& lockMutex()
{
    // Guards lockHandler and lockWaits, which lockMet may reach from other threads.
    static std::mutex m;
    return m;
}

void lockMet()
{
    // The handler is taken and the count raised under the lock, but the handler runs outside it,
    // so a handler that calls onNextLockWait or lockWaitsBegun does not block on this
    // non-recursive mutex.
    std::function<void()> handler;
    {
        const std::lock_guard hold(lockMutex());
        handler = std::exchange(state().lockHandler, nullptr);
        ++state().lockWaits;
    }
    if (handler)
        handler();
}
// Integer division: 5000 ms with a divisor of 4 becomes 1250. Installed only while the divisor
// exceeds 1.
int shortenedLockWait(int milliseconds) { return milliseconds / state().lockWaitDivisor; }
std::string applicationFolder() { return state().appFolder; }
void soundPlayed(const std::string& name, int volume) { state().sounds.push_back({name, volume}); }
std::unique_ptr<detail::Voice> simulatedVoice() { return std::make_unique<SimulatedVoice>(*state().soundDevice); }

template <class Hook>
void set(Hook*& point, bool on, Hook* hook)
{
    // A hook point left null when off.
    point = on ? hook : nullptr;
}

// Sets each hook point as the state asks: the seams that stand in for a
// person, the desktop and the devices while enabled, the held modifiers and
// the executable's folder whenever a test set them.
void installHooks()
{
    // Every setter that changes a condition read here calls this again. The modifier keys follow
    // modifiersHeld and the application folder follows a non-empty path, whether the seams are
    // enabled or not.
    auto& s = state();
    const bool on = s.enabled;
    set(hooks::dialogs.answer, on, answerDialog);
    set(hooks::dialogs.message, on, takeMessage);
    set(hooks::dialogs.modalStarts, on, answerModal);
    set(hooks::dialogs.contextMenu, on, chooseFromMenu);

    set(hooks::desktop.optionKey, s.modifiersHeld, optionHeld);
    set(hooks::desktop.controlKey, s.modifiersHeld, controlHeld);
    set(hooks::desktop.openURL, on, openURL);
    set(hooks::desktop.beep, on, beep);
    set(hooks::desktop.threadTurn, on, threadTurn);

    set(hooks::files.applicationFolder, !s.appFolder.empty(), applicationFolder);
    set(hooks::files.write, on && s.diskSpace.has_value(), writeToSimulatedDisk);

    set(hooks::sounds.played, on, soundPlayed);
    set(hooks::sounds.voice, on && s.soundDevice.has_value(), simulatedVoice);

    set(hooks::database.lockMet, on, lockMet);
    set(hooks::database.lockWait, on && s.lockWaitDivisor > 1, shortenedLockWait);
}

} // namespace

void enable()
{
    state().enabled = true;
    installHooks();
}

void disable()
{
    state().enabled = false;
    installHooks();
}

bool enabled() { return state().enabled; }

void reset()
{
    // Leaves enabled and appFolder as they were. Reinstalling drops the modifier, write, voice and
    // lock-wait hooks, whose conditions are now false.
    auto& s = state();
    s.answers.clear();
    s.dialogs.clear();
    s.messages.clear();
    s.messageHandler = nullptr;
    s.modalHandlers.clear();
    s.modals.clear();
    s.contextChoosers.clear();
    s.realContextMenus = 0;
    s.realDialogs = 0;
    s.modifiersHeld = false;
    s.option = s.control = false;
    s.urls.clear();
    s.refuseURLs = false;
    s.beeps = 0;
    s.threadTurns = 0;
    s.sounds.clear();
    s.soundDevice.reset();
    s.deviceVolumes.clear();
    s.diskSpace.reset();
    s.lockWaitDivisor = 1;
    {
        // Under the lock, as lockMet may run on another thread.
        const std::lock_guard hold(lockMutex());
        s.lockHandler = nullptr;
        s.lockWaits = 0;
    }
    installHooks();
}

void queueDialogAnswer(Answer a) { state().answers.push_back(a); }
const std::vector<DialogRecord>& shownDialogs() { return state().dialogs; }
const std::vector<std::string>& shownMessages() { return state().messages; }
void onNextMessage(std::function<void(const std::string&)> handler) { state().messageHandler = std::move(handler); }
void onNextModal(std::function<void(Window&)> handler) { state().modalHandlers.push_back({std::move(handler), 0}); }
void onNextModalAfter(int afterMs, std::function<void(Window&)> handler)
{
    state().modalHandlers.push_back({std::move(handler), afterMs});
}
const std::vector<std::string>& shownModals() { return state().modals; }
void onNextContextMenu(std::function<int(const std::vector<std::string>&)> chooser)
{
    state().contextChoosers.push_back(std::move(chooser));
}

// Calls add up: two calls let the next two through.
void showNextContextMenu() { ++state().realContextMenus; }
void showNextDialog() { ++state().realDialogs; }

void holdModifiers(bool option, bool control)
{
    auto& s = state();
    // Once held, the modifier hooks stay installed, even while disabled, until reset.
    s.modifiersHeld = true;
    s.option = option;
    s.control = control;
    installHooks();
}

const std::vector<std::string>& openedURLs() { return state().urls; }
void refuseURLs(bool refuse) { state().refuseURLs = refuse; }
int beepCount() { return state().beeps; }
int threadTurns() { return state().threadTurns; }
void shortenLockWaits(int divisor)
{
    // A divisor below 1 becomes 1, which uninstalls the lock-wait hook.
    state().lockWaitDivisor = divisor < 1 ? 1 : divisor;
    installHooks();
}

void onNextLockWait(std::function<void()> handler)
{
    const std::lock_guard hold(lockMutex());
    // Replaces any earlier handler that no wait has taken yet.
    state().lockHandler = std::move(handler);
}
bool busyPointerShown()
{
    // Only the topmost override cursor is checked.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

int lockWaitsBegun()
{
    const std::lock_guard hold(lockMutex());
    return state().lockWaits;
}
const std::vector<PlayedSound>& playedSounds() { return state().sounds; }

void simulateSoundDevice(const SimulatedSoundDevice& device)
{
    // Voices created from now on copy this device; voices already made keep their own copy.
    state().soundDevice = device;
    installHooks();
}

const std::vector<int>& simulatedDeviceVolumes() { return state().deviceVolumes; }

void simulateFullDisk(std::int64_t bytesLeft)
{
    // One count runs down across all writes until reset.
    state().diskSpace = bytesLeft;
    installHooks();
}

void setApplicationFolder(const std::string& path)
{
    // An empty path uninstalls the hook.
    state().appFolder = path;
    installHooks();
}

} // namespace plat::testing
