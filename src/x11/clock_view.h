#pragma once
#include "xlib.h"

#include <memory>
#include <string>
#include <vector>

#include "rect.h"
#include "saver_host.h"
#include "window_frame.h"
#include "window_layout.h"

namespace mirvalo {
class CairoCanvas;
}

namespace mirvalo::x11 {

// What a saver window shows, in one X window: the clock image (the core's
// drawing surface) at the top-left corner, the link label's letters over
// it, and the date panel fixed to the bottom-right corner. Drawing only
// collects damage; Present() composes the damaged part and sends it.
//
// As a host it serves the drawing; the shapes of the pointer, raising the
// window and opening the address belong to a window of the saver's own,
// which overrides them (a window borrowed from XScreenSaver does not).
class ClockView : public SaverWindowHost {
 public:
  ClockView(Display* display, Drawable window, Visual* visual, int depth, Size clientSize,
            int dpi);
  ~ClockView() override;

  Size ClientSize() const override { return client_; }
  void SetImageSize(Size size) override;
  Canvas& Surface() override;
  int PixelsPerInch() const override { return dpi_; }
  void SetImagePointer(PointerShape) override {}
  void SetWindowPointer(PointerShape) override {}
  void SetPanelText(const std::string& text) override;
  void BringToFront() override {}
  void OpenAddress(std::string_view) override {}

  // The native window has taken this size; FormResize follows.
  void SetClientSize(Size size);
  // Composes and sends all that changed since the last call.
  void Present();
  // Sends again a part of the window that the server lost.
  void Repaint(const Rect& rect) { frame_.Put(rect); }

  Size ImageSize() const;
  Rect LabelRect() const;
  Rect PanelRect() const;
  const std::string& PanelText() const { return panelText_; }

 private:
  void Compose(const Rect& rect);
  // The link's and panel's fonts and places follow the client size.
  void Relayout();
  // Parts far apart (the clock and the panel) go to the server apart.
  void AddPending(const Rect& rect);

  Display* display_;
  int dpi_;
  Size client_;
  WindowFrame frame_;
  std::unique_ptr<CairoCanvas> canvas_;
  WindowLayout layout_;
  Size labelSize_;
  std::string panelText_;
  std::vector<Rect> pending_;
};

}  // namespace mirvalo::x11
