// The base control: its widget's place, visibility, focus and cursor.
#include "platform/Control.h"
#include "platform/ControlHost.h"
#include "platform/Window.h"

#include <QWidget>

namespace plat {

// The window is asked of the host once, here, so a control inside a panel answers with the panel's
// window.
Control::Control(ControlHost& host, std::unique_ptr<QWidget> widget)
    : host_(host), window_(host.ownerWindow()), widget_(std::move(widget))
{
    widget_->setParent(host.hostWidget());
    // Shown at once: a control is visible as soon as it is made, and Visible starts true to match.
    widget_->show();
}

Control::~Control() = default;

int Control::Left() const { return widget_->x(); }
int Control::Top() const { return widget_->y(); }
int Control::Width() const { return widget_->width(); }
int Control::Height() const { return widget_->height(); }
void Control::setLeft(int x) { widget_->move(x, widget_->y()); }
void Control::setTop(int y) { widget_->move(widget_->x(), y); }
void Control::setWidth(int w) { widget_->resize(w, widget_->height()); }
void Control::setHeight(int h) { widget_->resize(widget_->width(), h); }
void Control::setBounds(int left, int top, int width, int height) { widget_->setGeometry(left, top, width, height); }

void Control::setVisible(bool v)
{
    // Kept apart from the widget because the toolkit reports a widget as hidden whenever its
    // window is hidden, and Visible must answer what was asked.
    visible_ = v;
    widget_->setVisible(v);
}

bool Control::Enabled() const { return widget_->isEnabled(); }
void Control::setEnabled(bool e) { widget_->setEnabled(e); }

// repaint paints before returning, where update would wait for the event loop.
void Control::Refresh(bool /*eraseBackground*/) { widget_->repaint(); }
void Control::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

Cursor Control::MouseCursor() const
{
    // Only the two shapes setMouseCursor sets are told apart; any other shape reads back as
    // Standard.
    return widget_->cursor().shape() == Qt::PointingHandCursor ? Cursor::FingerPointer : Cursor::Standard;
}

void Control::setMouseCursor(Cursor c)
{
    widget_->setCursor(c == Cursor::FingerPointer ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Control::setHelpTag(const std::string& tip) { widget_->setToolTip(QString::fromStdString(tip)); }

void Control::raiseOpen()
{
    if (Open)
        Open();
}

} // namespace plat
