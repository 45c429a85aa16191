#pragma once
#include "xlib.h"

#include <memory>
#include <string>
#include <vector>

#include "core/draw/rect.h"
#include "core/window/saver_shell.h"
#include "window_frame.h"
#include "core/window/window_layout.h"

namespace mirvalo {
class CairoCanvas;
}

namespace mirvalo::x11 {

// What a saver window shows, in one X window: the clock image (the core's
// drawing surface) at the top-left corner, the link label's letters over
// it, and the date panel fixed to the bottom-right corner. The canvas
// draws straight into the window's one image; Present() sends the pixels
// the core found changed, with the label and the panel laid over them
// where they meet.
//
// As a shell window it shows the picture and tells errors; its place, the
// pointer, the hint and opening the address belong to a window of the
// saver's own, which overrides them (a window borrowed from XScreenSaver
// does not).
class ClockView : public ShellWindow {
 public:
  ClockView(Display* display, Drawable window, Visual* visual, int depth, Size clientSize,
            int dpi);
  ~ClockView() override;

  Size ClientSize() const override { return client_; }
  int PixelsPerInch() const override { return dpi_; }
  PictureCanvas& Picture() override;
  // Throws std::runtime_error when the image cannot be had; the view then
  // shows black and goes on safely.
  void SetPictureSize(Size size) override;
  // Sends what changed and whatever else is due.
  void Present(const std::vector<Rect>& changed) override;
  void SetPanelText(const std::string& text) override;
  Size LinkTextSize() const override;
  void ReportError(std::string_view message) noexcept override;

  // The native window has taken this size.
  void SetClientSize(Size size);
  // A part of the window that the server lost: sent at the next Present.
  void Repaint(const Rect& rect) { AddPending(rect); }

 private:
  // Sends one part of the window: the image, the label over it, the panel.
  void Show(const Rect& rect);
  void ShowLabel(const Rect& part);
  void ShowPanel(const Rect& part);
  // The link's and panel's fonts and places follow the client size.
  void Relayout();
  void AddPending(const Rect& rect);
  Size ImageSize() const;
  Rect LabelRect() const;
  Rect PanelRect() const;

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
