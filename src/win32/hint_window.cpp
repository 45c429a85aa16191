/*
 * Drives a tracking tooltip: the constructor registers one tool with an empty text, Show swaps the
 * text, moves the box and activates it, and Hide deactivates it. Messages that carry a tool find
 * it by the window and id set in ToolOf. Without a box, Show and Hide do nothing.
 */
#include "hint_window.h"

// windows.h first: commctrl.h builds on it.
#include <commctrl.h>

#include <string>

#include "wide_text.h"

namespace mirvalo::win32 {

namespace {

// The box's one tool, the owner's.
TOOLINFOW ToolOf(HWND owner) {
  TOOLINFOW tool{};
  // This size omits the later lpReserved field; common controls before version 6 reject the full
  // structure.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = owner;
  tool.uId = 1;
  return tool;
}

}  // namespace

HintWindow::HintWindow(HWND owner, HINSTANCE instance) : owner_(owner) {
  box_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                         WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
  if (!box_) return;
  TOOLINFOW tool = ToolOf(owner_);
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(box_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HintWindow::~HintWindow() {
  if (box_) DestroyWindow(box_);
}

void HintWindow::Show(std::string_view text, POINT screen) {
  if (!box_) return;
  std::wstring wide = Widen(text);
  TOOLINFOW tool = ToolOf(owner_);
  tool.lpszText = wide.data();
  // Text and position are set before activation, so the box never appears with the previous
  // hint's.
  SendMessageW(box_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(box_, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y));
  SendMessageW(box_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void HintWindow::Hide() {
  if (!box_) return;
  TOOLINFOW tool = ToolOf(owner_);
  SendMessageW(box_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace mirvalo::win32
