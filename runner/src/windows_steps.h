#pragma once

class QWidget;

// The program's Windows-only steps, through the platform layer (which does nothing harmful on
// other systems): the console, COM and the title-bar theme.
namespace runner {

// Attaches to the parent's console; under a debugger without one, opens a console and sends the
// standard streams there. Failures are ignored.
void prepareConsole();
void startCom();
void stopCom();

enum class TitleBarTheme { unchanged, light, dark };
// Follows the user's "AppsUseLightTheme" (0 = dark); leaves the window alone when it cannot be
// read. Returns what was applied.
TitleBarTheme applyTitleBarTheme(QWidget* window);
// What the platform layer last recorded for the window (for the program's own check).
TitleBarTheme recordedTitleBarTheme(QWidget* window);

}  // namespace runner
