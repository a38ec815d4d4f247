// The base of every control: a toolkit widget placed in pixels inside its window or panel.
#pragma once
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace plat {

class ControlHost;
class Window;

enum class Cursor { Standard, FingerPointer };

// Base of every control: a widget placed in pixels inside its host.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    std::string Name;
    int Index = -1;   // position in a control array, -1 when not in one

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int x);
    void setTop(int y);
    void setWidth(int w);
    void setHeight(int h);
    void setBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void setVisible(bool v);
    bool Enabled() const;
    void setEnabled(bool e);

    // Repaints now. The toolkit draws what lies beneath a control before the
    // control paints, so its background is always erased: eraseBackground
    // is accepted for the callers' sake and changes nothing.
    void Refresh(bool eraseBackground = true);
    void SetFocus();
    Cursor MouseCursor() const;
    void setMouseCursor(Cursor c);
    void setHelpTag(const std::string& tip);

    Window& window() const { return window_; }
    ControlHost& host() const { return host_; }
    QWidget* widget() const { return widget_.get(); }

    std::function<void()> Open;

    // Called by the host in creation order when the window is built.
    virtual void raiseOpen();

protected:
    // The widget is parented to the host's widget and owned by this control.
    Control(ControlHost& host, std::unique_ptr<QWidget> widget);

private:
    ControlHost& host_;
    Window& window_;
    std::unique_ptr<QWidget> widget_;
    bool visible_ = true;
};

} // namespace plat
