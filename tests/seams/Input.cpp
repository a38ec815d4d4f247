// Simulated input and snapshots, delivered through the toolkit as a user's
// would be.
#include "seams/TestSeams.h"
#include "platform/Control.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace plat::testing {

namespace {
// Renders the widget through its own painting into an image, converts it to 32-bit RGB, then
// copies it row by row, y outer and x inner, so pixel (x, y) lands at index y * width + x: a 30 by
// 20 widget gives 600 entries, and pixel (2, 1) sits at 22.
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

// Sends the press and then the release with sendEvent, so each handler has run before the next
// line. The press names the button as held, and the release holds no button, as a real release
// does.
void sendMouse(QWidget* w, Qt::MouseButton button, int x, int y)
{
    const QPointF local(x, y);
    const QPointF global = w->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    // The QPointer turns null if the widget is destroyed while its press is served, so the release
    // is never sent to a dead widget.
    const QPointer<QWidget> alive = w;
    QApplication::sendEvent(w, &press);
    if (!alive)
        return;   // its window was closed and destroyed while the press was served
    // The press may have moved the widget: release at the same screen point.
    const QPointF after = w->mapFromGlobal(global);
    QMouseEvent release(QEvent::MouseButtonRelease, after, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A press begun by pressMouse and waiting for releaseMouse. If the window is destroyed in between,
// the QPointer turns null and the release is dropped.
struct HeldPress {
    QPointer<QWindow> window;
    QPointF global;
};
// A single held press serves the whole process, so a second pressMouse replaces the first without
// releasing it.
HeldPress& heldPress()
{
    static HeldPress held;
    return held;
}

// Sent to the QWindow rather than to a widget, so the toolkit's window picks the widget under the
// point, as with platform input. The button is always the left one; buttons says whether it is
// still held.
void sendToWindow(QWindow* window, QEvent::Type type, const QPointF& global, Qt::MouseButtons buttons)
{
    const QPointF local = window->mapFromGlobal(global);
    QMouseEvent e(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(window, &e);
}
} // namespace

Snapshot snapshot(const Control& control) { return grab(control.widget()); }
Snapshot snapshot(const Window& window) { return grab(window.hostWidget()); }

// A left press and release at (x, y) in the control's own coordinates.
void click(const Control& control, int x, int y) { sendMouse(control.widget(), Qt::LeftButton, x, y); }

// Returns false when the control is no combo box, when the click did not open its list, or when no
// item has this text; true once Return has been sent on the chosen row.
bool chooseFromList(const Control& popup, const std::string& text)
{
    auto* combo = qobject_cast<QComboBox*>(popup.widget());
    if (!combo)
        return false;
    // Through its window, which hands the click on to the list, as a user's.
    if (QWindow* window = combo->window()->windowHandle()) {
        // The point (5, 5) inside the combo, turned into screen coordinates for the window to
        // route.
        const QPointF global = combo->mapToGlobal(QPointF(5, 5));
        sendToWindow(window, QEvent::MouseButtonPress, global, Qt::LeftButton);
        sendToWindow(window, QEvent::MouseButtonRelease, global, Qt::NoButton);
    }
    // Without a window handle no click is sent and the list stays closed, so this gives false too.
    if (!combo->view()->isVisible())
        return false;
    QAbstractItemView* view = combo->view();
    // findText with its default flags matches the whole text, case included, and gives -1 for no
    // match; the list is closed again so none is left open.
    const int row = combo->findText(QString::fromStdString(text));
    if (row < 0) {
        combo->hidePopup();
        return false;
    }
    // Makes the row current, then presses Return in the list, as a user choosing by keyboard does.
    view->setCurrentIndex(view->model()->index(row, combo->modelColumn()));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    return true;
}
void rightClick(const Control& control, int x, int y) { sendMouse(control.widget(), Qt::RightButton, x, y); }

// Starts a left press that stays held until releaseMouse, keeping its screen point so the release
// lands there even if the widget has moved. A window without a handle gets no press, and nothing
// is stored.
void pressMouse(const Control& control, int x, int y)
{
    QWindow* window = control.widget()->window()->windowHandle();
    if (!window)
        return;
    heldPress() = {window, QPointF(control.widget()->mapToGlobal(QPoint(x, y)))};
    sendToWindow(window, QEvent::MouseButtonPress, heldPress().global, Qt::LeftButton);
}

void releaseMouse()
{
    // The held press is cleared before the release is sent, so a second releaseMouse does nothing,
    // and a press begun by a release handler is not wiped out.
    HeldPress held = std::exchange(heldPress(), {});
    if (held.window)
        sendToWindow(held.window, QEvent::MouseButtonRelease, held.global, Qt::NoButton);
}

// Looks only in a menu bar that is a direct child of the window's widget and takes the first item
// whose object name matches. Returns false when there is no bar, no such item, or the item is
// disabled; the trigger runs its handler before this returns.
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
            // The menu's aboutToShow handlers set the enabled state; aboutToHide follows so the
            // menu counts as closed again before the item is triggered.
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
    // Keys go to the application's focus widget if it lies in this window, else to the window's
    // own focus widget, else to the window itself. If the focus is in another window, the field
    // this window last focused gets the keys.
    QWidget* target = QApplication::focusWidget();
    auto inWindow = [&](QWidget* w) { return w && (w == window.widget() || window.widget()->isAncestorOf(w)); };
    if (!inWindow(target))
        target = inWindow(window.widget()->focusWidget()) ? window.widget()->focusWidget() : window.widget();
    return target;
}

// Maps control characters to keys: "\r" to Return, "\x03" to Enter, "\t" to Tab, "\b" to
// Backspace, "\x1b" to Escape. Any other text takes the code of its upper-cased first key, so "q"
// sends Key_Q with the text "q". Only a press is sent, no release; an empty string sends code 0.
void sendKey(QWidget* target, const std::string& key)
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
    QApplication::sendEvent(target, &ev);
}

} // namespace

void pressKey(const Window& window, const std::string& key) { sendKey(keyTarget(window), key); }

// ---- the toolkit's own dialogs ----

bool pressKeyInDialog(const std::string& key)
{
    // Returns false when no modal widget is active; otherwise the key goes to the dialog's focused
    // child, or to the dialog.
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        return false;
    QWidget* focus = dialog->focusWidget();
    sendKey(focus ? focus : dialog, key);
    return true;
}

bool closeDialogAsWindowManager()
{
    // Returns false when no modal dialog is up or it has no platform window. QWindow::close sends
    // the close through the window system's path, so the dialog handles it as a close from its
    // frame.
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->windowHandle())
        return false;
    dialog->windowHandle()->close();   // a close event from the window system, as a close box sends
    return true;
}

// Clicks the centre of the first visible button whose text equals the caption exactly: an 80 by 30
// button is clicked at (40, 15). Returns false when no dialog is up or no button matches.
bool clickDialogButton(const std::string& caption)
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        return false;
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text() == QString::fromStdString(caption)) {
            sendMouse(button, Qt::LeftButton, button->width() / 2, button->height() / 2);
            return true;
        }
    }
    return false;
}

std::string dialogText()
{
    // Empty when no modal is up, or when the modal is no QMessageBox; callers poll it until a box
    // is there.
    const auto* box = qobject_cast<const QMessageBox*>(QApplication::activeModalWidget());
    return box ? box->text().toStdString() : std::string();
}

std::optional<FrameOffer> dialogFrame()
{
    // What the active dialog offers the window manager; nullopt when no dialog is up.
    const QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        return std::nullopt;
    const Qt::WindowFlags f = dialog->windowFlags();
    FrameOffer offer;
    // An empty title reaches the window manager as the application's name.
    offer.title = (dialog->windowTitle().isEmpty() ? QCoreApplication::applicationName() : dialog->windowTitle()).toStdString();
    // The window menu holds a close too.
    offer.close = f.testAnyFlags(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    // Minimize and maximize each follow their own hint alone.
    offer.minimize = f.testFlag(Qt::WindowMinimizeButtonHint);
    offer.maximize = f.testFlag(Qt::WindowMaximizeButtonHint);
    // transientFor stays at its default unless the dialog's window has a transient parent.
    if (const QWindow* handle = dialog->windowHandle(); handle && handle->transientParent())
        offer.transientFor = handle->transientParent()->title().toStdString();
    return offer;
}

// Puts the text on the clipboard, then sends Ctrl+V, with its control character as text, to the
// same key target pressKey uses; the clipboard still holds the text afterwards.
void paste(const Window& window, const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(keyTarget(window), &ev);
}

// Width and height are for the host widget. The window grows by what it has above the host, so a
// 300-pixel window around a 276-pixel host, asked for 200, becomes 224 high. Pending events are
// then served so the resize is handled before this returns.
void resizeByUser(const Window& window, int width, int height)
{
    QWidget* w = window.widget();
    w->resize(width, height + (w->height() - window.hostWidget()->height()));
    QCoreApplication::processEvents();
}

void movePointer(const Window& window, int x, int y)
{
    // Moves the real pointer to a point given in the host widget's coordinates, then serves
    // pending events once.
    QCursor::setPos(window.hostWidget()->mapToGlobal(QPoint(x, y)));
    QCoreApplication::processEvents();
}

bool isActive(const Window& window) { return window.widget()->isActiveWindow(); }

// Does nothing for a window that has no platform window yet.
void closeByWindowManager(const Window& window)
{
    if (QWindow* handle = window.widget()->windowHandle())
        handle->close();   // the platform window's close: the path of a window manager's request
}

Placement placement(const Window& window)
{
    // area stays at its default without a primary screen. For a top-level window the frame
    // includes its decorations, and menuBar is filled only when the window has a menu bar as a
    // direct child.
    const auto toRect = [](const QRect& r) { return ScreenRect{r.left(), r.top(), r.width(), r.height()}; };
    const QWidget* w = window.widget();
    Placement out;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        out.area = toRect(screen->availableGeometry());
    // A sheet is a pane of its parent window: its frame is its own rectangle.
    out.frame = toRect(w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    if (const auto* bar = w->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
        out.menuBar = toRect(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
    return out;
}

bool closeActivePopup()
{
    // Returns false when no popup is open.
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    popup->close();
    return true;
}

} // namespace plat::testing
