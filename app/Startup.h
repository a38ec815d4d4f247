// The program's first step, taken by main and by the benchmark and tests that start the program alike.
#pragma once

// Declares the file types, creates the application object with its menu bar
// and opens the first window. Run once, before the event loop.
void _Startup();
