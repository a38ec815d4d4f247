// A window's toolkit menu bar, built from the menu tree; commands go to the windows that handle them.
#include "platform/MenuBinding.h"
#include "platform/Application.h"
#include "platform/Menu.h"
#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace plat::detail {
namespace {

QString qt(const std::string& s) { return QString::fromStdString(s); }

QKeySequence shortcutOf(const std::string& text)
{
    if (text.empty())
        return {};
    QString s = qt(text);
    s.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    return QKeySequence(s);
}

// Edit items named as the platform's standard ones act on the focused text
// field, as the user expects, without any handler of the program.
bool standardEdit(const std::string& name, bool run)
{
    QWidget* focus = QApplication::focusWidget();
    auto* line = qobject_cast<QLineEdit*>(focus);
    auto* plain = qobject_cast<QPlainTextEdit*>(focus);
    auto* rich = qobject_cast<QTextEdit*>(focus);
    if (!line && !plain && !rich)
        return false;
    auto apply = [&](auto* w) {
        if (name == "EditUndo") w->undo();
        else if (name == "EditCut") w->cut();
        else if (name == "EditCopy") w->copy();
        else if (name == "EditPaste") w->paste();
        else if (name == "EditSelectAll") w->selectAll();
        else if (name == "EditClear") {
            if constexpr (std::is_same_v<decltype(w), QLineEdit*>)
                w->del();
            else
                w->textCursor().removeSelectedText();
        } else
            return false;
        return true;
    };
    static const char* names[] = {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditSelectAll", "EditClear"};
    bool known = false;
    for (const char* n : names)
        known = known || name == n;
    if (!known)
        return false;
    if (!run)
        return true;
    if (line) return apply(line);
    if (plain) return apply(plain);
    return apply(rich);
}

// Menu commands go to the front-most window that handles them.
bool routeMenu(Window& barOwner, const std::string& name, bool run)
{
    for (Window* w : Window::menuTargets(barOwner)) {
        if (!w->handlesMenu(name))
            continue;
        return !run || w->invokeMenu(name);
    }
    return false;
}

void addItems(QMenu* menu, const MenuItem& parent, Window& window)
{
    for (int i = 0; i < parent.Count(); ++i) {
        MenuItem* item = parent.Item(i);
        if (item->isSeparator()) {
            menu->addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            addItems(menu->addMenu(qt(item->Text)), *item, window);
            continue;
        }
        QAction* action = menu->addAction(qt(item->Text));
        action->setShortcut(shortcutOf(item->KeyboardShortcut));
        action->setObjectName(qt(item->Name));
        if (item->kind() == MenuItem::Kind::Quit)
            action->setMenuRole(QAction::QuitRole);
        else if (item->kind() == MenuItem::Kind::About)
            action->setMenuRole(QAction::AboutRole);
        else
            action->setMenuRole(QAction::NoRole);
        const std::string name = item->Name;
        const bool isQuit = item->kind() == MenuItem::Kind::Quit;
        QObject::connect(action, &QAction::triggered, menu, [&window, name, isQuit] {
            if (routeMenu(window, name, true))
                return;
            if (isQuit)
                Application::Quit();
            else
                standardEdit(name, true);
        });
    }
    // Items are enabled automatically: an item is live when something will act on it.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &window] {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->menu())
                continue;
            const std::string name = a->objectName().toStdString();
            a->setEnabled(a->menuRole() == QAction::QuitRole || routeMenu(window, name, false)
                          || standardEdit(name, false));
        }
    });
    // Shortcuts must work while the menu is closed, so items start enabled.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] {
        for (QAction* a : menu->actions())
            a->setEnabled(true);
    });
}

} // namespace

QMenuBar* buildMenuBar(const MenuBar& bar, Window& window)
{
    auto* qbar = new QMenuBar();   // owned by the window's widget once set
    qbar->setNativeMenuBar(false);
    for (int i = 0; i < bar.Count(); ++i) {
        MenuItem* menuItem = bar.Item(i);
        QMenu* menu = qbar->addMenu(qt(menuItem->Text));
        menu->setObjectName(qt(menuItem->Name));
        addItems(menu, *menuItem, window);
    }
    return qbar;
}

} // namespace plat::detail
