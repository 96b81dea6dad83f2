// The program's start-up up to the message loop: the splash window covers the creation of the main window and
// stays for its minimum time.
#pragma once

// The splash window shows while the application is titled and the main window created, and stays for at least
// SplashMinimumTime milliseconds. False when the creation failed (the application has reported it); the splash
// window is gone either way.
bool CreateFormsBehindSplash(unsigned SplashMinimumTime);
