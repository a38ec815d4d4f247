// The standard message dialog and the plain message box.
#pragma once
#include <string>

namespace plat {

class Window;

struct MessageDialogButton {
    std::string Caption;
    bool Visible = true;
};

// The platform's standard message dialog.
class MessageDialog {
public:
    enum IconKind { IconNote = 0, IconCaution = 1, IconStop = 2, IconQuestion = 3 };

    MessageDialog();
    int Icon = IconNote;
    std::string Title;
    std::string Message;
    std::string Explanation;
    MessageDialogButton ActionButton;            // "OK", visible
    MessageDialogButton CancelButton;            // "Cancel", hidden
    MessageDialogButton AlternateActionButton;   // hidden

    // The button a person pressed: compare with &ActionButton, &CancelButton,
    // &AlternateActionButton. Null when the dialog ended without a press of
    // one of its buttons: Escape, its close (the window manager's close box)
    // or the program's quit. A dismissal is no answer, the cancel button's
    // included: only its press returns &CancelButton.
    MessageDialogButton* ShowModal();
    MessageDialogButton* ShowModalWithin(Window& parent);

    // The usual question: this icon, an action and the cancel button, no
    // third button; true only when the action button was pressed.
    static bool Ask(int icon, const std::string& action, const std::string& message, const std::string& explanation);

private:
    MessageDialogButton* run(Window* parent);
};

// A plain message box with an OK button; returns once it is dismissed.
void MsgBox(const std::string& text);

} // namespace plat
