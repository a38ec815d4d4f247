// The mouse handling the controls' widgets share: a taken press, then its release or cancel.
#pragma once
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace plat::detail {

// The pointer events a control's widget hands to its owner: a left press the
// owner takes, then that press's release, in the widget's own coordinates at
// release time (the press may have moved the control), or its cancel when no
// release will come; entering and leaving.
// Events can arrive while the control is still being built or torn down, so
// the owner is set last and cleared first.
template <class Base, class Owner>
class PointerEvents : public Base {
public:
    Owner* owner = nullptr;

protected:
    // True when the owner took the press.
    bool takePress(QMouseEvent* e)
    {
        const QPoint p = e->position().toPoint();
        pressTaken_ = owner && e->button() == Qt::LeftButton && owner->Event_MouseDown(p.x(), p.y());
        return pressTaken_;
    }
    // True when this release ended a taken press and went to the owner.
    bool deliverRelease(QMouseEvent* e)
    {
        if (!owner || !pressTaken_ || e->button() != Qt::LeftButton)
            return false;
        pressTaken_ = false;
        const QPoint p = this->mapFromGlobal(e->globalPosition().toPoint());
        owner->Event_MouseUp(p.x(), p.y());
        e->accept();
        return true;
    }
    // The toolkit sends no release to a hidden or disabled widget, nor after
    // the window has lost the mouse: the owner hears that the press is over.
    bool event(QEvent* e) override
    {
        if (pressTaken_ && endsPress(e)) {
            pressTaken_ = false;
            if (owner)
                owner->Event_MouseCancel();
        }
        return Base::event(e);
    }
    void enterEvent(QEnterEvent*) override
    {
        if (owner)
            owner->Event_MouseEnter();
    }
    void leaveEvent(QEvent*) override
    {
        if (owner)
            owner->Event_MouseExit();
    }

private:
    bool endsPress(const QEvent* e) const
    {
        switch (e->type()) {
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
        case QEvent::UngrabMouse:
            return true;
        case QEvent::EnabledChange:
            return !this->isEnabled();
        default:
            return false;
        }
    }

    bool pressTaken_ = false;
};

} // namespace plat::detail
