#pragma once

#include <QGuiApplication>
#include <QtGlobal>

// True when the test runs under tests/support/with_window_manager.sh: a real X server with a
// window manager that frames, stacks and activates the windows, as on a user's desktop.
inline bool UnderWindowManager() {
  return qEnvironmentVariableIsSet("TESK_TEST_WM") && QGuiApplication::platformName() == "xcb";
}

// Skips a test that only means something when a window manager decides stacking and frames.
#define SKIP_WITHOUT_WINDOW_MANAGER()                                                             \
  do {                                                                                            \
    if (!UnderWindowManager()) GTEST_SKIP() << "needs a window manager (with_window_manager.sh)"; \
  } while (0)
