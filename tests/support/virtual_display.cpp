/*
 * Starts Xvfb as a child process, points DISPLAY and SDL at it, and drives its windows through
 * xdotool and Xlib. The static helpers find the server through DISPLAY, so they act on whichever
 * display the environment names.
 */
#include "support/virtual_display.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

namespace {

std::string ReadLine(FILE* stream) {
    std::string line;
    for (int character = fgetc(stream); character != EOF && character != '\n'; character = fgetc(stream)) {
        line += static_cast<char>(character);
    }
    return line;
}

} // namespace

VirtualDisplay::VirtualDisplay() {
    int ends[2];
    if (pipe(ends) != 0) {
        throw std::runtime_error("No pipe for Xvfb");
    }
    // Xvfb picks a free display number and writes it to this descriptor once it is ready. The
    // descriptor survives `execlp` because the pipe is made without O_CLOEXEC.
    const std::string writeEnd = std::to_string(ends[1]);
    server = fork();
    if (server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", "1280x1024x24", "-noreset", nullptr);
        _exit(1);
    }
    // With this copy open, the read below would never end if Xvfb failed to start; with it closed,
    // the read gives an empty line.
    close(ends[1]);
    FILE* answer = fdopen(ends[0], "r");
    const std::string number = ReadLine(answer);
    fclose(answer);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start");
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

VirtualDisplay::~VirtualDisplay() {
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

std::string VirtualDisplay::Xdotool(const std::string& arguments) {
    FILE* output = popen(("xdotool " + arguments).c_str(), "r");
    const std::string line = ReadLine(output);
    if (pclose(output) != 0) {
        throw std::runtime_error("xdotool failed: " + arguments);
    }
    return line;
}

void VirtualDisplay::CloseWindow(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    XEvent event{};
    event.xclient = {.type = ClientMessage,
                     .window = window,
                     .message_type = XInternAtom(display, "WM_PROTOCOLS", False),
                     .format = 32};
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &event);
    // Closing also flushes the event, which XSendEvent only queues.
    XCloseDisplay(display);
}
