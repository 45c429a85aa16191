#pragma once
#include <windows.h>

#include <functional>
#include <string_view>

#include "routed_procedure.h"

namespace mirvalo::win32 {

// The application's own window: hidden, captioned with the application
// title, and the owner of every saver window, so that the system lists
// the program once under that title rather than each saver window. Being
// a top-level window it hears what the system tells all of them: display
// changes, the console display's power, a request to close.
class ApplicationWindow {
 public:
  struct Listener {
    // Monitors may have come, gone or changed: told once for several
    // notifications in a row, and at every CheckDisplays besides.
    std::function<void()> displayChanged;
    // The console display was powered down (false) or up again (true).
    std::function<void(bool on)> displayPower;
    // The system asked the application to close.
    std::function<void()> close;
  };

  ApplicationWindow(HINSTANCE instance, std::string_view title, Listener listener);
  ~ApplicationWindow();
  ApplicationWindow(const ApplicationWindow&) = delete;
  ApplicationWindow& operator=(const ApplicationWindow&) = delete;

  HWND Handle() const { return hwnd_; }

  // Looks at the monitor list unless a change is about to be followed anyway.
  void CheckDisplays();
  // The main saver window ticked: every third tick calls CheckDisplays.
  void MainWindowTicked();
  // Whether the window's own timer calls CheckDisplays every 1.2 s (from
  // creation on). Where the main window's ticks already wake the program,
  // checking then costs no wake-up of its own.
  void PollDisplays(bool poll);

 private:
  template <class T>
  friend LRESULT CALLBACK RoutedProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  HPOWERNOTIFY powerNotify_ = nullptr;
  Listener listener_;
  bool changePending_ = false;
  bool polling_ = false;
  int ticksSinceCheck_ = 0;
};

}  // namespace mirvalo::win32
