#pragma once
#include <windows.h>

#include "core/window/saver_shell.h"

namespace mirvalo::win32 {

// The system cursor for a pointer shape; null hides the pointer.
HCURSOR CursorFor(PointerShape shape);

}  // namespace mirvalo::win32
