// The owner-drawn control over a toolkit widget: painting, the pointer and the contextual menu.
#include "platform/Canvas.h"
#include "platform/DialogWait.h"
#include "platform/Graphics.h"
#include "platform/Hooks.h"
#include "platform/Menu.h"
#include "platform/PointerEvents.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace plat {
namespace {

class CanvasWidget : public detail::PointerEvents<QWidget, Canvas> {
public:
    CanvasWidget() { setFocusPolicy(Qt::NoFocus); }

protected:
    // Events can arrive while the Canvas is still being built (showing a new
    // widget under the pointer sends it an enter event): owner is set last.
    void paintEvent(QPaintEvent*) override
    {
        if (!owner)
            return;
        QPainter painter(this);
        if (const auto& pic = owner->Backdrop())
            painter.drawImage(QPoint(0, 0), pic->image());
        Graphics g(painter, width(), height());
        owner->Event_Paint(g);
    }

    // A canvas keeps every left press, taken by its owner or not.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!owner)
            return;
        if (e->button() == Qt::RightButton) {
            e->accept();
            const QPoint p = e->position().toPoint();
            owner->contextualClick(p.x(), p.y());
            return;
        }
        if (e->button() != Qt::LeftButton)
            return;
        takePress(e);
        e->accept();
    }

    void mouseReleaseEvent(QMouseEvent* e) override { deliverRelease(e); }
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }   // handled on press
};

} // namespace

Canvas::Canvas(ControlHost& host) : Control(host, std::make_unique<CanvasWidget>())
{
    static_cast<CanvasWidget*>(widget())->owner = this;
}

Canvas::~Canvas() { static_cast<CanvasWidget*>(widget())->owner = nullptr; }

void Canvas::setBackdrop(PicturePtr pic)
{
    backdrop_ = std::move(pic);
    widget()->update();
}

void Canvas::Event_Paint(Graphics& g)
{
    if (Paint)
        Paint(g);
}

bool Canvas::Event_MouseDown(int x, int y) { return MouseDown ? MouseDown(x, y) : false; }

void Canvas::Event_MouseUp(int x, int y)
{
    if (MouseUp)
        MouseUp(x, y);
}

void Canvas::Event_MouseEnter()
{
    if (MouseEnter)
        MouseEnter();
}

void Canvas::Event_MouseExit()
{
    if (MouseExit)
        MouseExit();
}

void Canvas::contextualClick(int x, int y)
{
    if (!ConstructContextualMenu)
        return;
    MenuItem base;
    if (!ConstructContextualMenu(base, x, y) || base.Count() == 0)
        return;

    MenuItem* hit = nullptr;
    std::optional<int> chosenByHook;
    if (hooks::dialogs.contextMenu) {
        std::vector<std::string> texts;
        for (int i = 0; i < base.Count(); ++i)
            texts.push_back(base.Item(i)->Text);
        chosenByHook = hooks::dialogs.contextMenu(texts);
    }
    if (chosenByHook) {
        hit = base.Item(*chosenByHook);
    } else {
        // Not a child of the canvas: the window may be closed and destroyed
        // inside exec(), and a child menu would go with it, under our feet.
        QMenu menu;
        for (int i = 0; i < base.Count(); ++i) {
            MenuItem* item = base.Item(i);
            if (item->isSeparator()) {
                menu.addSeparator();
                continue;
            }
            QAction* a = menu.addAction(QString::fromStdString(item->Text));
            a->setData(i);
        }
        // The canvas's widget goes with the canvas, and with its window.
        const QPointer<QWidget> canvas = widget();
        // A menu outlives no window: it ends when its canvas goes.
        QObject::connect(canvas, &QObject::destroyed, &menu, &QMenu::close);
        QAction* chosen = nullptr;
        {
            const detail::DialogWait waiting;
            chosen = menu.exec(canvas->mapToGlobal(QPoint(x, y)));
        }
        if (!canvas)
            return;   // this canvas was destroyed meanwhile
        if (chosen)
            hit = base.Item(chosen->data().toInt());
    }
    if (hit && ContextualMenuAction)
        ContextualMenuAction(*hit);
}

} // namespace plat
