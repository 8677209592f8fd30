#pragma once
// What the environment says about the window system, looked at before the application
// object exists: a display that cannot be reached or a scale that cannot be drawn at is
// told in one line on standard error, in the desktop's language, instead of Qt's abort or
// a window of no size.

#include <QString>

namespace kalv {

// QT_SCALE_FACTOR as a number Qt would scale by; a value of zero, below zero or not
// finite is dropped with one line, so that the game starts at scale 1. Call before the
// application object is made.
void DropUnusableScaleFactor();

// While one lives, the application object's connection to the window system is watched:
// when it fails (no DISPLAY, no X server at it), Qt's messages are replaced by one line and
// the program ends with exit status 1. Qt's messages of a start that works are passed on
// once it is gone.
class WindowSystemWatch {
 public:
  WindowSystemWatch();
  ~WindowSystemWatch();
  WindowSystemWatch(const WindowSystemWatch&) = delete;
  WindowSystemWatch& operator=(const WindowSystemWatch&) = delete;
};

// The one line for a window system that could not be opened: platform is the Qt platform
// that failed, display the value of DISPLAY (null when it is not set). Without the
// "kalvorine: " before it.
QString WindowSystemFailure(const QString& languageFile, const QString& platform, const char* display);
// The one line for QT_SCALE_FACTOR's unusable value.
QString UnusableScaleFactor(const QString& languageFile, const QString& value);

}  // namespace kalv
