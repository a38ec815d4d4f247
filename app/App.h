// The application object: the start-up steps and the save at quit.
#pragma once
#include "platform/Application.h"

// The application object: runs the start-up steps when the event loop
// starts and saves the last player when the program quits.
class App : public plat::Application {
public:
    void Event_Open() override;
    void Event_Close() override;

    // The running application object.
    static App& current();

private:
    void moveWordList();
    static void loadLastPlayer();
};
