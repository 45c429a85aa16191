#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "change_finder.h"
#include "layer_surface.h"
#include "rect.h"
#include "saver_host.h"
#include "shm_buffers.h"
#include "window_layout.h"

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
class ClockSurface : public SaverWindowHost {
 public:
  explicit ClockSurface(wl_shm* shm);
  ~ClockSurface() override;

  Size ClientSize() const override { return client_; }
  // Throws std::runtime_error when the image cannot be had; the surface
  // then shows black and goes on safely.
  void SetImageSize(Size size) override;
  Canvas& Surface() override;
  int PixelsPerInch() const override { return dpi_; }
  void SetPanelText(const std::string& text) override;
  void BringToFront() override {}
  bool OpenAddress(std::string_view) override { return true; }

  // The surface now has this size in pixels at this resolution; the
  // window model's resize follows. Throws as SetImageSize does.
  void SetClientSize(Size size, int dpi);
  // Shows the hint box with its top-left corner at (x, y); nullopt hides it.
  void SetHint(std::optional<std::string> text, int x, int y);
  // Sends what changed since the last call to `layer`, unless the
  // compositor still reads both buffers; then it waits for the next call.
  void Present(LayerSurface& layer);

  Rect LabelRect() const { return layout_.LinkRect(labelSize_); }

 private:
  class Composer;
  void Relayout();
  void AddPending(const Rect& rect);
  Rect HintRect() const;

  int dpi_ = 96;
  Size client_;
  std::unique_ptr<CairoCanvas> canvas_;
  ChangeFinder changes_;
  WindowLayout layout_;
  Size labelSize_;
  std::string panelText_;
  std::optional<std::string> hintText_;
  int hintX_ = 0, hintY_ = 0;
  Size hintSize_;
  std::vector<Rect> pending_;
  ShmBuffers buffers_;
};

}  // namespace mirvalo::wayland
