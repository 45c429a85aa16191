#pragma once
#include "xlib.h"

#include <memory>
#include <string>
#include <vector>

#include "change_finder.h"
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
// it, and the date panel fixed to the bottom-right corner. The canvas
// draws straight into the window's one image; Present() sends only the
// pixels that differ from what the window shows, with the label and the
// panel laid over them where they meet.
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
  // Throws std::runtime_error when the image cannot be had; the view then
  // shows black and goes on safely.
  void SetImageSize(Size size) override;
  Canvas& Surface() override;
  int PixelsPerInch() const override { return dpi_; }
  void SetImagePointer(PointerShape) override {}
  void SetWindowPointer(PointerShape) override {}
  void SetPanelText(const std::string& text) override;
  void BringToFront() override {}
  bool OpenAddress(std::string_view) override { return true; }

  // The native window has taken this size; FormResize follows.
  void SetClientSize(Size size);
  // Sends all that changed since the last call.
  void Present();
  // A part of the window that the server lost: sent at the next Present.
  void Repaint(const Rect& rect) { AddPending(rect); }

  Size ImageSize() const;
  Rect LabelRect() const;
  Rect PanelRect() const;
  const std::string& PanelText() const { return panelText_; }

 private:
  // Sends one part of the window: the image, the label over it, the panel.
  void Show(const Rect& rect);
  void ShowLabel(const Rect& part);
  void ShowPanel(const Rect& part);
  // The link's and panel's fonts and places follow the client size.
  void Relayout();
  void AddPending(const Rect& rect);

  Display* display_;
  int dpi_;
  Size client_;
  WindowFrame frame_;
  std::unique_ptr<CairoCanvas> canvas_;
  ChangeFinder changes_;
  WindowLayout layout_;
  Size labelSize_;
  std::string panelText_;
  std::vector<Rect> pending_;
};

}  // namespace mirvalo::x11
