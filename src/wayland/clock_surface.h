#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output_surface.h"
#include "core/draw/rect.h"
#include "core/window/saver_shell.h"
#include "shm_buffers.h"
#include "core/window/window_layout.h"

namespace mirvalo {
class CairoCanvas;
}

namespace mirvalo::wayland {

// What a saver window shows on its layer surface: the clock image (the
// core's Cairo canvas, in memory of its own) with the link's letters, the
// date panel and the link's hint laid over it. Present() copies the parts
// that changed into whichever of the two shared-memory buffers the
// compositor is not reading (with what that buffer missed while the other
// was shown) and commits them as the surface's damage.
class ClockSurface : public ShellWindow {
 public:
  explicit ClockSurface(wl_shm* shm);
  ~ClockSurface() override;

  Size ClientSize() const override { return client_; }
  int PixelsPerInch() const override { return dpi_; }
  PictureCanvas& Picture() override;
  // Throws std::runtime_error when the image cannot be had; the surface
  // then shows black and goes on safely.
  void SetPictureSize(Size size) override;
  void SetPanelText(const std::string& text) override;
  Size LinkTextSize() const override;

  // The surface now has this size in pixels at this resolution; the
  // window model's resize follows. Throws as SetPictureSize does.
  void SetClientSize(Size size, int dpi);
  // Shows the hint box with its top-left corner at (x, y); nullopt hides it.
  void SetHint(std::optional<std::string> text, int x, int y);
  // Adds parts of the image that changed to what is to be sent.
  void AddChanged(const std::vector<Rect>& changed);
  // Sends what is to be sent to `surface`, unless the compositor still
  // reads both buffers; then it waits for the next call. Without buffers
  // of the surface's size, the surface is covered black.
  void Send(OutputSurface& surface);
  // `surface` is new: the whole picture goes to it.
  void SendAllTo(OutputSurface& surface);

  Rect LabelRect() const { return layout_.LinkRect(labelSize_); }

 private:
  class Composer;
  void Relayout();
  void AddPending(const Rect& rect);
  Rect HintRect() const;

  int dpi_ = 96;
  Size client_;
  std::unique_ptr<CairoCanvas> canvas_;
  WindowLayout layout_;
  Size labelSize_;
  std::string panelText_;
  std::optional<std::string> hintText_;
  int hintX_ = 0, hintY_ = 0;
  Size hintSize_;
  std::vector<Rect> pending_;
  ShmBuffers buffers_;
  bool covered_ = false;  // black shown for want of buffers
};

}  // namespace mirvalo::wayland
