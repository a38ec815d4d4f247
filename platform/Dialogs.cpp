// The message dialog and the plain message box over the toolkit's, with texts that fit on the screen.
#include "platform/Dialogs.h"
#include "platform/Action.h"
#include "platform/Application.h"
#include "platform/DialogWait.h"
#include "platform/StayWithWindow.h"
#include "platform/Hooks.h"
#include "platform/Window.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace plat {
namespace {

// Texts as a dialog can show them: a long run without spaces (a very long
// player name, say) gets places to wrap, and a very long text is shortened in
// the middle, so that the dialog and its buttons stay on the screen.
QString displayText(const std::string& text)
{
    constexpr int kMaxChars = 400, kMaxRun = 32;
    QString t = QString::fromStdString(text);
    if (t.size() > kMaxChars)
        t = t.left(kMaxChars / 2) + QChar(0x2026) + t.right(kMaxChars / 2);
    QString out;
    int run = 0;
    for (QChar c : t) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kMaxRun) {
            out += QChar(0x200B);   // zero-width space: a place to wrap
            run = 1;
        }
        out += c;
    }
    return out;
}

// Room beside a title for the icon and buttons a window manager draws there.
constexpr int kFrameButtonsRoom = 140;

// A box the player answers with its buttons alone: the window manager is
// offered no close, minimise or maximise, and a title bar, where it draws
// one, reads the program's name rather than the executable's.
void frameAsDialog(QMessageBox& box, const std::string& title)
{
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    box.setWindowTitle(QString::fromStdString(title.empty() ? Application::Name() : title));
}

// A window manager may draw its own buttons in the title bar whatever the
// box offers (openbox does): a short message still leaves the title room
// enough to be read whole. Last before the box shows, since setting its
// icon or texts lays the box out anew.
void leaveRoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int wide = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + kFrameButtonsRoom;
    grid->addItem(new QSpacerItem(wide, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A message box that tells a press of one of its buttons from an end without
// one. QMessageBox answers Escape with a click of its escape button and a
// close with that button as the one clicked; here only a click that was not
// Escape's counts, so Escape, a close and the program's quit leave none.
class AnsweredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    QPushButton* add(const std::string& caption, ButtonRole role)
    {
        QPushButton* button = addButton(QString::fromStdString(caption), role);
        connect(button, &QPushButton::clicked, this, [this, button] {
            if (!escaping_)
                pressed_ = button;
        });
        return button;
    }
    // The button a person pressed, or null.
    QAbstractButton* pressed() const { return pressed_; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        escaping_ = e->matches(QKeySequence::Cancel);
        QMessageBox::keyPressEvent(e);   // ends the box where Escape does
        escaping_ = false;
    }

private:
    QAbstractButton* pressed_ = nullptr;
    bool escaping_ = false;
};

} // namespace

MessageDialog::MessageDialog()
{
    ActionButton.Caption = "OK";
    CancelButton.Caption = "Cancel";
    CancelButton.Visible = false;
    AlternateActionButton.Visible = false;
}

MessageDialogButton* MessageDialog::ShowModal() { return run(nullptr); }

bool MessageDialog::Ask(int icon, const std::string& action, const std::string& message, const std::string& explanation)
{
    MessageDialog d;
    d.Icon = icon;
    d.ActionButton.Caption = action;
    d.CancelButton.Visible = true;
    d.AlternateActionButton.Visible = false;
    d.Message = message;
    d.Explanation = explanation;
    return d.ShowModal() == &d.ActionButton;
}
MessageDialogButton* MessageDialog::ShowModalWithin(Window& parent) { return run(&parent); }

MessageDialogButton* MessageDialog::run(Window* parent)
{
    Action::sayPending();   // what was to be said comes before the question
    if (hooks::dialogs.answer) {
        if (const auto answered = hooks::dialogs.answer(*this, parent != nullptr))
            return *answered;
    }

    AnsweredBox box(parent ? parent->widget() : nullptr);
    switch (Icon) {
    case IconCaution: box.setIcon(QMessageBox::Warning); break;
    case IconStop: box.setIcon(QMessageBox::Critical); break;
    case IconQuestion: box.setIcon(QMessageBox::Question); break;
    default: box.setIcon(QMessageBox::Information); break;
    }
    box.setTextFormat(Qt::PlainText);   // a player's name is text, never markup
    box.setText(displayText(Message));
    box.setInformativeText(displayText(Explanation));
    if (parent)
        box.setWindowModality(Qt::WindowModal);
    frameAsDialog(box, Title);   // after the modality, which sets the flags anew
    if (!parent)
        detail::stayWithBlockedWindow(box);   // a parent does as much for its box
    QPushButton* action = box.add(ActionButton.Caption, QMessageBox::AcceptRole);
    QPushButton* cancel = CancelButton.Visible ? box.add(CancelButton.Caption, QMessageBox::RejectRole) : nullptr;
    QPushButton* alternate =
        AlternateActionButton.Visible ? box.add(AlternateActionButton.Caption, QMessageBox::DestructiveRole) : nullptr;
    box.setDefaultButton(action);
    if (cancel)
        box.setEscapeButton(cancel);
    leaveRoomForTitle(box);
    {
        const detail::DialogWait waiting;
        box.exec();
    }
    QAbstractButton* const pressed = box.pressed();
    if (!pressed)
        return nullptr;
    if (pressed == action)
        return &ActionButton;
    if (pressed == alternate)
        return &AlternateActionButton;
    return pressed == cancel ? &CancelButton : nullptr;
}

void MsgBox(const std::string& text)
{
    Action::sayPending();
    if (hooks::dialogs.message && hooks::dialogs.message(text))
        return;
    QMessageBox box;
    frameAsDialog(box, "");
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(text));
    box.setStandardButtons(QMessageBox::Ok);
    detail::stayWithBlockedWindow(box);
    leaveRoomForTitle(box);
    const detail::DialogWait waiting;
    box.exec();
}

} // namespace plat
