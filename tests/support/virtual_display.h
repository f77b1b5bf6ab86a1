#pragma once

#include <string>

#include <sys/types.h>

/// An X server without a screen, which is this process's display while it lives.
class VirtualDisplay {
public:
    VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// Runs xdotool with these arguments and gives what it prints.
    static std::string Xdotool(const std::string& arguments);
    /// Asks a window to close, as a window manager's close button does.
    static void CloseWindow(unsigned long window);

private:
    pid_t server = 0;
};
