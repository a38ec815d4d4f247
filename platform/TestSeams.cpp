/*
 * Holds the state through which tests steer and watch the platform layer, and drives its real
 * widgets. Answers, handlers and choosers that a test queues are taken from the front by the
 * internal functions, which also record dialogs, messages, sounds, addresses and beeps, but only
 * while the seams are enabled. Everything lives in one function-local State, and reset empties its
 * queues and records. The other functions grab pixels, send synthetic mouse and key events, choose
 * menu items and pump the event loop. runTests enables the seams, picks the offscreen platform
 * unless one is named, and sets up fresh folders before it builds the Runtime.
 */
#include "platform/TestSeams.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <deque>
#include <memory>
#include <optional>
#include <utility>

namespace plat::testing {
namespace {

// A queued handler for a coming modal window, with the delay that takeModalHandler hands back
// alongside it; onNextModal queues it with a delay of 0.
struct ModalAnswer {
    std::function<void(Window&)> handler;
    int afterMs = 0;
};

// Each deque is taken from its front, so entries are used in the order they were queued. option
// and control count only while modifiersHeld is set, and soundDevice and diskSpace are empty when
// nothing is simulated.
struct State {
    bool enabled = false;
    std::deque<Answer> answers;
    std::vector<DialogRecord> dialogs;
    std::vector<std::string> messages;
    std::function<void(const std::string&)> messageHandler;
    std::deque<ModalAnswer> modalHandlers;
    std::vector<std::string> modals;
    std::deque<std::function<int(const std::vector<std::string>&)>> contextChoosers;
    int realContextMenus = 0;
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
    std::optional<std::int64_t> diskSpace;
    std::vector<std::unique_ptr<QTemporaryDir>> tempDirs;
};

// Being a function-local static, it is built on first use, whatever order the statics are
// initialised in.
State& state()
{
    static State s;
    return s;
}

// Records are kept only while the seams are on: the shipped program never
// reads them, and would otherwise keep every one until it ends.
template <class Record>
void whileTesting(Record record)
{
    if (state().enabled)
        record(state());
}

} // namespace

void enable() { state().enabled = true; }
void disable() { state().enabled = false; }
bool enabled() { return state().enabled; }

// Leaves enabled, the application folder override and the temporary folders as they are; the
// folders, and the environment variables that point at them, last until the program ends.
void reset()
{
    auto& s = state();
    s.answers.clear();
    s.dialogs.clear();
    s.messages.clear();
    s.messageHandler = nullptr;
    s.modalHandlers.clear();
    s.modals.clear();
    s.contextChoosers.clear();
    s.realContextMenus = 0;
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
}

void queueDialogAnswer(Answer a) { state().answers.push_back(a); }
const std::vector<DialogRecord>& shownDialogs() { return state().dialogs; }
const std::vector<std::string>& shownMessages() { return state().messages; }
// Only one handler is kept, so a second call before a message arrives replaces the first.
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

// Each call lets one more context menu show for real. takeContextChooser uses up this count before
// it looks at the queued choosers.
void showNextContextMenu() { ++state().realContextMenus; }

bool closeActivePopup()
{
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    popup->close();
    return true;
}

void holdModifiers(bool option, bool control)
{
    auto& s = state();
    s.modifiersHeld = true;
    s.option = option;
    s.control = control;
}

const std::vector<std::string>& openedURLs() { return state().urls; }
void refuseURLs(bool refuse) { state().refuseURLs = refuse; }
int beepCount() { return state().beeps; }
int threadTurns() { return state().threadTurns; }
const std::vector<PlayedSound>& playedSounds() { return state().sounds; }
void simulateSoundDevice(const SimulatedSoundDevice& device) { state().soundDevice = device; }
const std::vector<int>& simulatedDeviceVolumes() { return state().deviceVolumes; }
void simulateFullDisk(std::int64_t bytesLeft) { state().diskSpace = bytesLeft; }

// Always pumps at least once, even for zero or less, and sleeps only when the time is positive.
// Deferred deletes are sent on each turn, so objects given to deleteLater are destroyed within the
// wait.
void processEvents(int milliseconds)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (milliseconds > 0)
            QThread::msleep(1);
    } while (t.elapsed() < milliseconds);
}

// pred is checked before each turn, so one that is already true returns at once without pumping.
// The function gives false once more than timeoutMs has passed and pred is still false.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

// Each call makes a new temporary root holding data and config folders and points the XDG
// variables at them. The QTemporaryDir is kept in State, so the folder is not removed when dir
// goes out of scope.
std::string useFreshFolders()
{
    auto dir = std::make_unique<QTemporaryDir>();
    const QString root = dir->path();
    QDir(root).mkpath(QStringLiteral("data"));
    QDir(root).mkpath(QStringLiteral("config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    state().tempDirs.push_back(std::move(dir));
    return root.toStdString();
}

void setApplicationFolder(const std::string& path) { state().appFolder = path; }

namespace {
// The image is converted to RGB32 and read row by row, top row first, so the pixel at (x, y) sits
// at index y * width + x.
Snapshot grab(QWidget* w)
{
    Snapshot s;
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    s.width = img.width();
    s.height = img.height();
    s.pixels.reserve(static_cast<std::size_t>(s.width * s.height));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const QRgb p = img.pixel(x, y);
            s.pixels.push_back(RGB(qRed(p), qGreen(p), qBlue(p)));
        }
    return s;
}

// Press and release go straight to the widget, not through its window, so no other widget under
// the point receives them. The press carries the button in its buttons, and the release carries
// none.
void sendMouse(QWidget* w, Qt::MouseButton button, int x, int y)
{
    const QPointF local(x, y);
    const QPointF global = w->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    const QPointer<QWidget> alive = w;
    QApplication::sendEvent(w, &press);
    if (!alive)
        return;   // its window was closed and destroyed while the press was served
    // The press may have moved the widget: release at the same screen point.
    const QPointF after = w->mapFromGlobal(global);
    QMouseEvent release(QEvent::MouseButtonRelease, after, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A press sent by pressMouse that has not yet been released. The QPointer empties itself if the
// window is destroyed in the meantime, and releaseMouse then sends nothing.
struct HeldPress {
    QPointer<QWindow> window;
    QPointF global;
};
HeldPress& heldPress()
{
    static HeldPress held;
    return held;
}

// Unlike sendMouse, this delivers through the window, so the toolkit routes the event as it would
// a real one. The button is always the left one.
void sendToWindow(QWindow* window, QEvent::Type type, const QPointF& global, Qt::MouseButtons buttons)
{
    const QPointF local = window->mapFromGlobal(global);
    QMouseEvent e(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(window, &e);
}
} // namespace

Snapshot snapshot(const Control& control) { return grab(control.widget()); }
Snapshot snapshot(const Window& window) { return grab(window.hostWidget()); }

void click(const Control& control, int x, int y) { sendMouse(control.widget(), Qt::LeftButton, x, y); }
void rightClick(const Control& control, int x, int y) { sendMouse(control.widget(), Qt::RightButton, x, y); }

// Does nothing while the widget's top-level has no native window. The screen point is kept, so the
// release lands on the same spot even if the press moves the widget.
void pressMouse(const Control& control, int x, int y)
{
    QWindow* window = control.widget()->window()->windowHandle();
    if (!window)
        return;
    heldPress() = {window, QPointF(control.widget()->mapToGlobal(QPoint(x, y)))};
    sendToWindow(window, QEvent::MouseButtonPress, heldPress().global, Qt::LeftButton);
}

// std::exchange empties the held press before sending, so a second call without a new press sends
// nothing.
void releaseMouse()
{
    HeldPress held = std::exchange(heldPress(), {});
    if (held.window)
        sendToWindow(held.window, QEvent::MouseButtonRelease, held.global, Qt::NoButton);
}

// Matches items by object name, not by their shown text, across every menu under the window's own
// bar, and the first match wins. The result is false when there is no bar, no match or the item is
// disabled, and a disabled item is not triggered.
bool chooseMenu(const Window& window, const std::string& itemName)
{
    auto* bar = window.widget()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return false;
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (action->objectName().toStdString() != itemName)
                continue;
            // Items are enabled as their menu opens.
            emit menu->aboutToShow();
            const bool enabled = action->isEnabled();
            emit menu->aboutToHide();
            if (enabled)
                action->trigger();
            return enabled;
        }
    }
    return false;
}

namespace {

// The focused control when it lies in the window (a sheet lies inside its
// parent's widget); else the control that has the focus within the window.
QWidget* keyTarget(const Window& window)
{
    QWidget* target = QApplication::focusWidget();
    auto inWindow = [&](QWidget* w) { return w && (w == window.widget() || window.widget()->isAncestorOf(w)); };
    if (!inWindow(target))
        target = inWindow(window.widget()->focusWidget()) ? window.widget()->focusWidget() : window.widget();
    return target;
}

} // namespace

// Only a press is sent, never a release. "\r" becomes Return, "\x03" Enter, "\t" Tab, "\b"
// Backspace and "\x1b" Escape. Any other text takes the key of its upper-cased first character, so
// "a" sends Key_A with the text "a". An empty string sends key 0 with no text.
void pressKey(const Window& window, const std::string& key)
{
    int code = 0;
    QString text = QString::fromStdString(key);
    if (key == "\r") code = Qt::Key_Return;
    else if (key == "\x03") code = Qt::Key_Enter;
    else if (key == "\t") code = Qt::Key_Tab;
    else if (key == "\b") code = Qt::Key_Backspace;
    else if (key == "\x1b") code = Qt::Key_Escape;
    else if (!text.isEmpty()) code = QKeySequence(text.toUpper())[0].key();
    QKeyEvent ev(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(keyTarget(window), &ev);
}

// The system clipboard keeps the text after this returns. The key press carries the control
// character that Control+V produces, as a keyboard would send it.
void paste(const Window& window, const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(keyTarget(window), &ev);
}

// width and height are the host widget's size. The window's extra height over its host is added:
// with a host 300 high in a window 324 high, asking for 200 resizes the window to 224.
void resizeByUser(const Window& window, int width, int height)
{
    QWidget* w = window.widget();
    w->resize(width, height + (w->height() - window.hostWidget()->height()));
    QCoreApplication::processEvents();
}

// The real pointer is moved to a point given in host widget coordinates. Events are pumped once,
// so what the move causes is handled before this returns.
void movePointer(const Window& window, int x, int y)
{
    QCursor::setPos(window.hostWidget()->mapToGlobal(QPoint(x, y)));
    QCoreApplication::processEvents();
}

bool isActive(const Window& window) { return window.widget()->isActiveWindow(); }

// Does nothing when the window has no native window.
void closeByWindowManager(const Window& window)
{
    if (QWindow* handle = window.widget()->windowHandle())
        handle->close();   // the platform window's close: the path of a window manager's request
}

// The seams are enabled and the folders replaced before Runtime is built, so it starts with them
// in place. runtime lives until runAll returns.
int runTests(int& argc, char** argv, const std::function<int()>& runAll)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    enable();
    useFreshFolders();
    Runtime runtime(argc, argv);
    return runAll();
}

namespace internal {

// Gives false while the seams are disabled and leaves out untouched. Otherwise it gives true, with
// the next queued answer, or Cancel when none is queued.
bool takeDialogAnswer(Answer& out)
{
    auto& s = state();
    if (!s.enabled)
        return false;
    out = Answer::Cancel;
    if (!s.answers.empty()) {
        out = s.answers.front();
        s.answers.pop_front();
    }
    return true;
}

void recordDialog(const DialogRecord& r)
{
    whileTesting([&](State& s) { s.dialogs.push_back(r); });
}

void recordMessage(const std::string& text)
{
    whileTesting([&](State& s) {
        s.messages.push_back(text);
        // The handler is cleared before it runs, so it may queue another through onNextMessage,
        // and a message recorded from inside it does not call it again.
        if (s.messageHandler)
            std::exchange(s.messageHandler, nullptr)(text);
    });
}

// When nothing is queued, it gives true with an empty handler and afterMs 0.
bool takeModalHandler(std::function<void(Window&)>& out, int& afterMs)
{
    auto& s = state();
    if (!s.enabled)
        return false;
    out = nullptr;
    afterMs = 0;
    if (!s.modalHandlers.empty()) {
        out = std::move(s.modalHandlers.front().handler);
        afterMs = s.modalHandlers.front().afterMs;
        s.modalHandlers.pop_front();
    }
    return true;
}

void recordModal(const std::string& title)
{
    whileTesting([&](State& s) { s.modals.push_back(title); });
}

// Gives false while disabled, and also false for each menu allowed by showNextContextMenu, using
// one of them up each time. Otherwise it gives true, with the front chooser or an empty one.
bool takeContextChooser(std::function<int(const std::vector<std::string>&)>& out)
{
    auto& s = state();
    if (!s.enabled)
        return false;
    if (s.realContextMenus > 0) {
        --s.realContextMenus;
        return false;
    }
    out = nullptr;
    if (!s.contextChoosers.empty()) {
        out = std::move(s.contextChoosers.front());
        s.contextChoosers.pop_front();
    }
    return true;
}

// Gives false unless holdModifiers has been called since the last reset; enabled is not checked
// here.
bool heldOption(bool& option)
{
    if (!state().modifiersHeld)
        return false;
    option = state().option;
    return true;
}

bool heldControl(bool& control)
{
    if (!state().modifiersHeld)
        return false;
    control = state().control;
    return true;
}

void recordURL(const std::string& url)
{
    whileTesting([&](State& s) { s.urls.push_back(url); });
}

// Read whether or not the seams are enabled.
bool urlsRefused() { return state().refuseURLs; }

void recordBeep()
{
    whileTesting([](State& s) { ++s.beeps; });
}

void recordThreadTurn()
{
    whileTesting([](State& s) { ++s.threadTurns; });
}

void recordSound(const std::string& name, int volume)
{
    whileTesting([&](State& s) { s.sounds.push_back({name, volume}); });
}
// Gives null unless the seams are enabled and a device is simulated. The pointer points into
// State, so a later simulateSoundDevice changes what it sees.
const SimulatedSoundDevice* simulatedSoundDevice()
{
    const auto& s = state();
    return s.enabled && s.soundDevice ? &*s.soundDevice : nullptr;
}
void recordDeviceVolume(int volume)
{
    whileTesting([&](State& s) { s.deviceVolumes.push_back(volume); });
}
// Empty until setApplicationFolder is called; reset does not clear it.
const std::string& applicationFolderOverride() { return state().appFolder; }
// Gives null unless the seams are enabled and a full disk is simulated. The pointer is not const,
// so a change made through it is what later calls read.
std::int64_t* simulatedDiskSpace()
{
    auto& space = state().diskSpace;
    return state().enabled && space ? &*space : nullptr;
}

} // namespace internal
} // namespace plat::testing
