#pragma once
#include <string>
#include <vector>

namespace mirvalo::posix {

// What a start of the Linux program asks for. The first argument decides,
// as on Windows; later arguments are not looked at:
//  - "-root" or "-window-id ID" (one dash or two): XScreenSaver's hack
//    forms. "-root" draws into the window that XSCREENSAVER_WINDOW names
//    where it is set, into the root window otherwise.
//  - no argument at all, with XSCREENSAVER_WINDOW set: the hack in that window;
//  - "-h", "-help", "--help", "-version", "--version": a text, then the end;
//  - anything else goes to the saver's own rule ("/S" runs it, the rest
//    ends at once), so "/S -root" is the standalone saver.
struct StartRequest {
  enum class Form { Saver, Root, Window, Help, Version, BadWindowId };
  Form form = Form::Saver;
  unsigned long window = 0;  // for Form::Window
  // For Form::BadWindowId: what stood where the id belongs, its first 40
  // characters and "..." when longer.
  std::string given;
  bool operator==(const StartRequest&) const = default;
};

// `arguments` as main gets them, the program's path first;
// `environmentWindow` is the value of XSCREENSAVER_WINDOW or null.
StartRequest ReadStartRequest(const std::vector<std::string>& arguments,
                              const char* environmentWindow);

// An X window id: decimal (leading zeros and all) or 0x-prefixed
// hexadecimal, not 0, and within the 32 bits that the protocol carries.
bool ParseWindowId(const char* text, unsigned long& id);

// The text of "--help" for a program started as `program`.
std::string UsageText(const std::string& program);

}  // namespace mirvalo::posix
