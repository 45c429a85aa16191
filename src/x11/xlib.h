#pragma once
// Every Xlib header the shell uses, in one place, because Xlib defines
// the macro None, which would rewrite the core's PointerShape::None. The
// macro goes; kNone stands for X's "no resource" in its place.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#undef None
inline constexpr unsigned long kNone = 0L;
