// Top-level windows over the toolkit: placement, modal runs, sheets, menus, closing and destruction.
#include "platform/Window.h"
#include "platform/Application.h"
#include "platform/Action.h"
#include "platform/DialogWait.h"
#include "platform/StayWithWindow.h"
#include "platform/Hooks.h"
#include "platform/KeyNames.h"
#include "platform/Menu.h"
#include "platform/MenuBinding.h"
#include "platform/NoDestructor.h"
#include "platform/ThreadScheduler.h"
#include "platform/Timer.h"
#include "platform/WindowWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <typeindex>
#include <unordered_map>

namespace plat {
namespace {

// These lists outlive every window (see NoDestructor): the Runtime destroys
// the windows, and a program ended by exit() leaves them to the system.
std::vector<Window*>& allWindows()
{
    static NoDestructor<std::vector<Window*>> list;
    return *list;
}

// Implicit windows are owned here until they close.
std::unordered_map<std::type_index, std::unique_ptr<Window>>& implicitWindows()
{
    static NoDestructor<std::unordered_map<std::type_index, std::unique_ptr<Window>>> map;
    return *map;
}

std::vector<std::unique_ptr<Window>>& graveyard()
{
    static NoDestructor<std::vector<std::unique_ptr<Window>>> list;
    return *list;
}

// Destroys a closed window once control is back in the event loop that
// closed it, never while one of its handlers is still running.
class WindowReaper : public QObject {
public:
    explicit WindowReaper(std::unique_ptr<Window> w) : window_(std::move(w)) {}
private:
    std::unique_ptr<Window> window_;
};

// Windows whose modal loop runs, innermost last.
std::vector<Window*>& modalStack()
{
    static NoDestructor<std::vector<Window*>> stack;
    return *stack;
}

// Lies over a window's content while a sheet is shown on it: dims it and
// takes the clicks meant for it.
class SheetScrim : public QWidget {
public:
    explicit SheetScrim(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }
    QRect sheetRect;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 60));
        // A soft edge below and beside the pane, as if it lay above the window.
        for (int i = 1; i <= 6; ++i)
            p.fillRect(sheetRect.adjusted(-i, 0, i, i), QColor(0, 0, 0, 14));
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

// The keyboard focus on the first control of w that takes it by Tab.
void focusFirstControl(QWidget* w)
{
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain()) {
        if (w->isAncestorOf(c) && (c->focusPolicy() & Qt::TabFocus) && c->isEnabled() && c->isVisibleTo(w)) {
            c->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    w->setFocus(Qt::OtherFocusReason);
}

// The frame a window manager draws around w: none for a frameless window,
// its own once it has been shown, else that of another window with a title
// bar (window managers draw them alike), else none known.
QMargins expectedFrame(const QWidget* w)
{
    if (w->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (const QWindow* own = w->windowHandle(); own && !own->frameMargins().isNull())
        return own->frameMargins();
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other->isVisible() && !(other->flags() & Qt::FramelessWindowHint) && !other->frameMargins().isNull())
            return other->frameMargins();
    }
    return {};
}

// Centres w, frame included, on the screen's free area; a window larger than
// that area keeps its top and left (title bar and menu bar) on the screen.
// A window's position is that of its frame's top-left corner.
void centreOnScreen(QWidget* w)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QSize size = w->size().grownBy(expectedFrame(w));
        w->move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                area.top() + std::max(0, (area.height() - size.height()) / 2));
    }
}

} // namespace

namespace detail {
Window* findImplicit(const std::type_info& type)
{
    auto it = implicitWindows().find(std::type_index(type));
    return it == implicitWindows().end() ? nullptr : it->second.get();
}

void registerImplicit(const std::type_info& type, std::unique_ptr<Window> window)
{
    implicitWindows()[std::type_index(type)] = std::move(window);
}

void destroyAllWindows()
{
    graveyard().clear();
    auto map = std::move(implicitWindows());
    implicitWindows().clear();
    map.clear();
}
} // namespace detail

// ---- WindowWidget ----

WindowWidget::WindowWidget(Window& owner) : owner_(owner), content_(new QWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    content_->setAutoFillBackground(true);
}

void WindowWidget::setMenuBarWidget(QMenuBar* bar)
{
    delete menuBar_;
    menuBar_ = bar;
    if (menuBar_) {
        menuBar_->setParent(this);
        menuBar_->show();
    }
    relayout();
}

void WindowWidget::setContentSize(int width, int height)
{
    contentWidth_ = width;
    contentHeight_ = height;
    relayout();
}

int WindowWidget::menuHeight() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }

void WindowWidget::setResizable(bool on)
{
    resizable_ = on;
    relayout();
}

void WindowWidget::relayout()
{
    const int mh = menuHeight();
    if (menuBar_)
        menuBar_->setGeometry(0, 0, contentWidth_, mh);
    content_->setGeometry(0, mh, contentWidth_, contentHeight_);
    if (resizable_) {
        setMinimumSize(64, 64 + mh);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(contentWidth_, contentHeight_ + mh);
    } else {
        setFixedSize(contentWidth_, contentHeight_ + mh);
    }
}

void WindowWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!resizable_)
        return;
    const int mh = menuHeight();
    contentWidth_ = width();
    contentHeight_ = std::max(0, height() - mh);
    if (menuBar_)
        menuBar_->setGeometry(0, 0, contentWidth_, mh);
    content_->setGeometry(0, mh, contentWidth_, contentHeight_);
}

bool WindowWidget::event(QEvent* e)
{
    // Keys reach the window before the toolkit uses Tab to move the focus.
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const std::string key = detail::keyText(*ke);
        // While a sheet lies over this window the keys are the sheet's alone.
        if (Window* sheet = owner_.activeSheet()) {
            QWidget* focus = sheet->widget()->focusWidget();
            if (focus && focus != sheet->widget()) {
                QKeyEvent copy(ke->type(), ke->key(), ke->modifiers(), ke->text(), ke->isAutoRepeat(), ke->count());
                QApplication::sendEvent(focus, &copy);
            } else if (!key.empty()) {
                sheet->dispatchKey(key);
            }
            e->accept();
            return true;
        }
        if (!key.empty() && owner_.dispatchKey(key)) {
            e->accept();
            return true;
        }
        // A sheet's keys never fall through to the window beneath it.
        if (!isWindow()) {
            QWidget::event(e);
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void WindowWidget::closeEvent(QCloseEvent* e)
{
    if (closingFromCode) {
        e->accept();
        return;
    }
    // The close box: the window decides, and closes itself if it agrees.
    e->ignore();
    if (owner_.activeSheet() || !owner_.hasCloseBox())
        return;   // a window waiting for its sheet stays, and so does one without a close box
    owner_.requestClose(false);
}

void WindowWidget::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = content_->mapFrom(this, e->position().toPoint());
    pressTaken_ = owner_.Event_MouseDown(p.x(), p.y());
    e->accept();
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (pressTaken_) {
        pressTaken_ = false;
        const QPoint p = content_->mapFrom(this, e->position().toPoint());
        owner_.Event_MouseUp(p.x(), p.y());
    }
    e->accept();
}

// ---- Window ----

Window::Window() : widget_(std::make_unique<WindowWidget>(*this))
{
    allWindows().push_back(this);
    widget_->setContentSize(300, 200);
}

Window::~Window()
{
    lifeToken_.reset();
    auto& list = allWindows();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (modalLoop_)
        modalLoop_->quit();
    auto& stack = modalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    detachSheet();
    if (activeSheet_)
        activeSheet_->detachSheet();
    for (Window* w : allWindows())
        if (w->modalParent_ == this)
            w->modalParent_ = nullptr;
    // The timers of a derived window are gone by now; they stopped with it.
    destroyControls();
    // Sheets shown within this window belong to their own Window objects.
    for (QObject* child : widget_->children())
        if (auto* sheet = dynamic_cast<WindowWidget*>(child))
            sheet->setParent(nullptr);
    if (widget_->parent())
        widget_->setParent(nullptr);
}

QWidget* Window::hostWidget() const { return widget_->content(); }
QWidget* Window::widget() const { return widget_.get(); }

void Window::setTitle(const std::string& title)
{
    title_ = title;
    applyTitle();
}

std::string Window::Title() const { return title_; }

void Window::applyTitle()
{
    // Left empty, the toolkit would show the executable's file name.
    const bool untitledDialog = title_.empty() && frame_ == Frame::MovableModal;
    widget_->setWindowTitle(QString::fromStdString(untitledDialog ? Application::Name() : title_));
}

void Window::setSize(int width, int height) { widget_->setContentSize(width, height); }
int Window::Width() const { return widget_->content()->width(); }
int Window::Height() const { return widget_->content()->height(); }
void Window::setHeight(int height) { widget_->setContentSize(Width(), height); }
void Window::setFrame(Frame frame)
{
    frame_ = frame;
    applyTitle();
}
void Window::setResizable(bool on) { widget_->setResizable(on); }

void Window::setBackgroundColor(Color c)
{
    QPalette pal = widget_->content()->palette();
    pal.setColor(QPalette::Window, QColor(c.red, c.green, c.blue));
    widget_->content()->setPalette(pal);
    widget_->setPalette(pal);
}

void Window::setMenuBar(MenuBar* bar)
{
    menuBar_ = bar;
    widget_->setMenuBarWidget(bar ? detail::buildMenuBar(*bar, *this) : nullptr);
}

void Window::open()
{
    if (opened_)
        return;
    opened_ = true;
    Qt::WindowFlags flags;
    switch (frame_) {
    case Frame::Document: flags = Qt::Window | Qt::WindowTitleHint; break;
    case Frame::MovableModal:
    case Frame::Sheet: flags = Qt::Dialog | Qt::WindowTitleHint; break;
    case Frame::Plain: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case Frame::Shadowed: flags = Qt::SplashScreen | Qt::FramelessWindowHint; break;
    }
    if (frame_ == Frame::Document || frame_ == Frame::MovableModal || frame_ == Frame::Sheet) {
        flags |= Qt::CustomizeWindowHint;
        // The window menu offers a close: a window with neither box gets none.
        if (closeBox_ || minimizeBox_) flags |= Qt::WindowSystemMenuHint;
        if (closeBox_) flags |= Qt::WindowCloseButtonHint;
        if (minimizeBox_) flags |= Qt::WindowMinimizeButtonHint;
    }
    widget_->setWindowFlags(flags);
    openControls();
    Event_Open();
    // A sheet shows itself only when it is run modally.
    if (designVisible_ && !closed_ && frame_ != Frame::Sheet)
        Show();
}

void Window::Show()
{
    if (closed_)
        return;
    if (!opened_) {
        open();
        if (designVisible_ && frame_ != Frame::Sheet)
            return;   // open() has shown it
    }
    if (!widget_->isVisible())
        centreOnScreen(widget_.get());
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
}

void Window::ShowModal() { runModal(); }

void Window::ShowModalWithin(Window& parent)
{
    if (parent.isClosed()) {
        Close();   // nothing left to show it within
        return;
    }
    const bool canAttach = &parent != this && !parent.activeSheet_;
    if (canAttach)
        modalParent_ = &parent;
    if (frame_ == Frame::Sheet && canAttach) {
        const bool wasVisible = designVisible_;
        designVisible_ = false;   // shown by runModal, once attached
        open();
        designVisible_ = wasVisible;
        if (closed_)
            return;
        attachAsSheet(parent);
    } else if (canAttach && parent.widget() != widget_.get()) {
        const Qt::WindowFlags flags = widget_->windowFlags();
        widget_->setParent(parent.widget(), flags | Qt::Dialog);
        widget_->setWindowModality(Qt::WindowModal);
    }
    runModal();
}

void Window::attachAsSheet(Window& parent)
{
    WindowWidget* host = parent.widget_.get();
    const int top = host->menuHeight();
    const QRect area(0, top, host->width(), host->height() - top);
    auto* scrim = new SheetScrim(host);   // owned by the parent's widget
    scrim->setGeometry(area);
    widget_->setParent(host, Qt::Widget);
    widget_->move(std::max(0, (host->width() - widget_->width()) / 2), top);
    scrim->sheetRect = QRect(widget_->pos() - area.topLeft(), widget_->size());
    scrim->show();
    // Disabled, the content takes neither clicks nor the keyboard focus.
    host->content()->setEnabled(false);
    scrim_ = scrim;
    parent.activeSheet_ = this;
}

void Window::detachSheet()
{
    if (!attachedAsSheet())
        return;
    modalParent_->activeSheet_ = nullptr;
    modalParent_->widget_->content()->setEnabled(true);
    delete scrim_;
    scrim_ = nullptr;
    modalParent_ = nullptr;
}

void Window::runModal()
{
    const bool wasVisible = designVisible_;
    designVisible_ = false;   // shown below, once modal
    open();
    designVisible_ = wasVisible;
    if (closed_)
        return;
    if (!attachedAsSheet() && widget_->windowModality() == Qt::NonModal)
        widget_->setWindowModality(Qt::ApplicationModal);
    // What the actions before it had to say comes first, its opening's too.
    Action::sayPending();
    if (closed_)
        return;
    // A modal window of its own (a message, a help page) stays with the
    // window it blocks, as a message box does.
    if (!attachedAsSheet() && !widget_->parentWidget())
        detail::stayWithBlockedWindow(*widget_);
    if (hooks::dialogs.modalStarts)
        hooks::dialogs.modalStarts(*this);
    if (!attachedAsSheet())
        centreOnScreen(widget_.get());
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
    if (attachedAsSheet())
        focusFirstControl(widget_.get());
    if (closed_)
        return;
    const auto self = lifeline();
    QEventLoop loop;
    modalLoop_ = &loop;
    modalStack().push_back(this);
    {
        const detail::DialogWait waiting;
        loop.exec();
    }
    if (self.expired())
        return;   // destroyed inside the loop; its destructor has left the stack
    auto& stack = modalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    modalLoop_ = nullptr;
}

void Window::Close()
{
    if (closed_)
        return;
    closed_ = true;
    for (Timer* t : timers_)
        t->setMode(Timer::ModeOff);
    Event_Close();
    widget_->closingFromCode = true;
    widget_->hide();
    detachSheet();
    if (widget_->parent())
        widget_->setParent(nullptr);
    modalParent_ = nullptr;
    if (modalLoop_)
        modalLoop_->quit();
    finishClose();
    // The last window gone, by whatever path, ends the program.
    detail::checkForLastWindow();
}

void Window::finishClose()
{
    auto& list = allWindows();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    auto& map = implicitWindows();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->second.get() == this) {
            std::unique_ptr<Window> closed = std::move(it->second);
            map.erase(it);
            // A cooperative thread may be waiting inside this window's code:
            // keep the window until no thread runs.
            if (detail::runningThreads() > 0)
                graveyard().push_back(std::move(closed));
            else
                (new WindowReaper(std::move(closed)))->deleteLater();
            return;
        }
    }
}

namespace detail {
void reapClosedWindows()
{
    auto closed = std::move(graveyard());
    graveyard().clear();
    for (auto& w : closed)
        (new WindowReaper(std::move(w)))->deleteLater();
}
} // namespace detail

bool Window::requestClose(bool appQuitting)
{
    if (closed_)
        return true;
    if (Event_CancelClose(appQuitting))
        return false;
    Close();
    return true;
}

void Window::Refresh() { widget_->update(); }
bool Window::Visible() const { return !closed_ && widget_->isVisible(); }

void Window::AddMenuHandler(const std::string& itemName, std::function<bool()> handler)
{
    menuHandlers_[itemName] = std::move(handler);
}

bool Window::handlesMenu(const std::string& itemName) const { return menuHandlers_.count(itemName) != 0; }

bool Window::invokeMenu(const std::string& itemName)
{
    auto it = menuHandlers_.find(itemName);
    if (it == menuHandlers_.end() || !it->second)
        return false;
    auto handler = it->second;   // the handler may close this window
    return handler();
}

std::vector<Window*> Window::menuTargets(Window& barOwner)
{
    const auto& stack = modalStack();
    if (!stack.empty())
        return {stack.back()};
    std::vector<Window*> out;
    for (Window* w : liveWindows())
        if (w != &barOwner && w->widget_.get() == QApplication::activeWindow())
            out.push_back(w);
    out.push_back(&barOwner);
    return out;
}

void Window::ownTimer(Timer& timer) { timers_.push_back(&timer); }

bool Window::dispatchKey(const std::string& key) { return Event_KeyDown(key); }

std::vector<Window*> Window::liveWindows()
{
    std::vector<Window*> out;
    for (Window* w : allWindows())
        if (w->opened_ && !w->closed_)
            out.push_back(w);
    return out;
}

} // namespace plat
