// The toolkit widget behind each window.
#pragma once
#include <QWidget>

class QMenuBar;

namespace plat {

class Window;

// The toolkit's side of a Window: a top-level widget holding the menu bar
// (when the window has one) above a content widget in which the controls sit.
class WindowWidget : public QWidget {
public:
    explicit WindowWidget(Window& owner);

    QWidget* content() const { return content_; }
    void setMenuBarWidget(QMenuBar* bar);
    void setContentSize(int width, int height);
    // A resizable window takes any size from 64 x 64; its controls keep their places.
    void setResizable(bool on);
    int menuHeight() const;
    bool closingFromCode = false;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void relayout();

    Window& owner_;
    QWidget* content_;
    QMenuBar* menuBar_ = nullptr;
    int contentWidth_ = 100;
    int contentHeight_ = 100;
    bool pressTaken_ = false;
    bool resizable_ = false;
};

} // namespace plat
