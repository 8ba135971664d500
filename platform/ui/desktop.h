#pragma once
// What the programs ask of the desktop: the clipboard, the keyboard's Shift and
// Ctrl, starting another program, showing a page in the browser. Tests replace
// the program starter and the browser to record instead.
#include <functional>
#include <string>

class QImage;

namespace pm::ui {

void copyTextToClipboard(const std::string& text);
void copyImageToClipboard(const QImage& image);
std::string clipboardText();

// Reads Shift and Ctrl from the keyboard for pm::isKeyDown.
void installKeyboardState();

// Starts a program by its path, with no arguments and no shell; false when it
// could not be started.
bool startProgram(const std::string& path);
// Opens a local HTML page in the default browser.
bool openPage(const std::string& path);

// kind is "program" or "page"; the hook's answer is the call's result.
using DesktopHook = std::function<bool(const std::string& kind, const std::string& path)>;
void setDesktopHook(DesktopHook hook);

} // namespace pm::ui
